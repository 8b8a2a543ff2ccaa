#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/maths.h"
#include "engine/core/type.h"
#include "game/foundation/data/data_record.h"

// One record type per schema of the data table. Each field is declared once, in
// the table's order: its key constant and the field itself.

namespace tipper {

/// The ways a vehicle or map can be unlocked; a value's name is the word looked
/// for in a record's unlock-type key. The gaps are reserved.
enum class UnlockTypeKeys { None = 0, Coin = 1, WatchAd = 3, CoinAndWatchAd = 5, Gift = 7 };

inline constexpr EnumName<UnlockTypeKeys> kUnlockTypeKeyNames[] = {
    {"None", UnlockTypeKeys::None},       {"Coin", UnlockTypeKeys::Coin},
    {"WatchAd", UnlockTypeKeys::WatchAd}, {"CoinAndWatchAd", UnlockTypeKeys::CoinAndWatchAd},
    {"Gift", UnlockTypeKeys::Gift},
};
constexpr std::span<const EnumName<UnlockTypeKeys>> EnumNames(UnlockTypeKeys) {
  return kUnlockTypeKeyNames;
}

class UnlockTypeRecord;

/// Records with an owned (or open) flag: vehicles, items, levels and maps.
class IRecordPropertyIsunlcok {
 public:
  virtual ~IRecordPropertyIsunlcok() = default;
  virtual RecordField<bool>& IsunlcokField() = 0;
};

/// Records with coins: the player's, or a price or reward.
class IRecordPropertyMoney {
 public:
  virtual ~IRecordPropertyMoney() = default;
  virtual RecordField<int>& MoneyField() = 0;
};

/// Records that name the ways they can be unlocked: vehicles and maps.
class IRecordPropertyUnlockType {
 public:
  virtual ~IRecordPropertyUnlockType() = default;
  virtual RecordField<std::shared_ptr<UnlockTypeRecord>>& UnlockTypeField() = 0;
};

/// An unlock way, named by its row key ("Coin", "WatchAd", "CoinAndWatchAd", "Gift").
class UnlockTypeRecord final : public IDataRecord {
 public:
  static constexpr std::string_view kSchemaName = "UnlockType";
  static constexpr std::string_view kTypeName = "UnlockTypeRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* TypeNameKey = "TypeName";
  RecordField<std::string> TypeName{this, TypeNameKey};
};

/// A paint, board or wheel of one vehicle.
class ItemRecord final : public IDataRecord,
                         public IRecordPropertyIsunlcok,
                         public IRecordPropertyMoney {
 public:
  static constexpr std::string_view kSchemaName = "Item";
  static constexpr std::string_view kTypeName = "ItemRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* isunlcokKey = "isunlcok";
  RecordField<bool> isunlcok{this, isunlcokKey};  ///< owned
  static constexpr const char* moneyKey = "money";
  RecordField<int> money{this, moneyKey};  ///< coins
  static constexpr const char* resouceKey = "resouce";
  RecordField<std::string> resouce{this, resouceKey};  ///< texture under "CarTex/"
  static constexpr const char* iconKey = "icon";
  RecordField<std::string> icon{this, iconKey};  ///< sprite under "Icon/"
  static constexpr const char* paintcolorKey = "paintcolor";
  RecordField<Color> paintcolor{this, paintcolorKey};  ///< swatch on the garage cell

  RecordField<bool>& IsunlcokField() override { return isunlcok; }
  RecordField<int>& MoneyField() override { return money; }
};

/// The player.
class UserDataRecord final : public IDataRecord, public IRecordPropertyMoney {
 public:
  static constexpr std::string_view kSchemaName = "UserData";
  static constexpr std::string_view kTypeName = "UserDataRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* moneyKey = "money";
  RecordField<int> money{this, moneyKey};  ///< coins
  static constexpr const char* nowlevelKey = "nowlevel";
  RecordField<int> nowlevel{this, nowlevelKey};  ///< current level, 1 is the first
  static constexpr const char* nowcarKey = "nowcar";
  RecordField<std::string> nowcar{this, nowcarKey};  ///< a truck's row key, ending in its digit
  static constexpr const char* nowSceneKey = "nowScene";
  RecordField<std::string> nowScene{this, nowSceneKey};  ///< chosen map's row key
  static constexpr const char* nowTruckKey = "nowTruck";
  RecordField<std::string> nowTruck{this, nowTruckKey};
  static constexpr const char* nowLoaderKey = "nowLoader";
  RecordField<std::string> nowLoader{this, nowLoaderKey};

  RecordField<int>& MoneyField() override { return money; }
};

/// A level, "level" + its number.
class LevelDataRecord final : public IDataRecord,
                              public IRecordPropertyIsunlcok,
                              public IRecordPropertyMoney {
 public:
  static constexpr std::string_view kSchemaName = "LevelData";
  static constexpr std::string_view kTypeName = "LevelDataRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* isunlcokKey = "isunlcok";
  RecordField<bool> isunlcok{this, isunlcokKey};  ///< may be played
  static constexpr const char* unlockMoneyKey = "unlockMoney";
  RecordField<int> unlockMoney{this, unlockMoneyKey};
  static constexpr const char* hpKey = "hp";
  RecordField<int> hp{this, hpKey};
  static constexpr const char* nowStarsKey = "nowStars";
  RecordField<int> nowStars{this, nowStarsKey};  ///< best stars, 0 to 3
  static constexpr const char* moneyKey = "money";
  RecordField<int> money{this, moneyKey};  ///< coins per star gained above nowStars
  static constexpr const char* itemBounsRatioKey = "itemBounsRatio";
  RecordField<int> itemBounsRatio{this, itemBounsRatioKey};
  static constexpr const char* weatherKey = "weather";
  RecordField<int> weather{this, weatherKey};  ///< 0 a random preset, else preset number
  static constexpr const char* TimeKey = "Time";
  RecordField<float> Time{this, TimeKey};  ///< seconds
  static constexpr const char* g3stKey = "g3st";
  RecordField<float> g3st{this, g3stKey};  ///< seconds left to beat for three stars
  static constexpr const char* g2stKey = "g2st";
  RecordField<float> g2st{this, g2stKey};
  static constexpr const char* g1stKey = "g1st";
  RecordField<float> g1st{this, g1stKey};
  static constexpr const char* bestKey = "best";
  RecordField<float> best{this, bestKey};
  static constexpr const char* startFreightTimeKey = "startFreightTime";
  RecordField<float> startFreightTime{this, startFreightTimeKey};
  static constexpr const char* showNameKey = "showName";
  RecordField<std::string> showName{this, showNameKey};
  static constexpr const char* belongsceneKey = "belongscene";
  RecordField<std::string> belongscene{this, belongsceneKey};  ///< the map's row key

  RecordField<bool>& IsunlcokField() override { return isunlcok; }
  RecordField<int>& MoneyField() override { return money; }
};

/// A truck ("car1" ...) or a loader ("Loader1" ...).
class CarRecord final : public IDataRecord,
                        public IRecordPropertyIsunlcok,
                        public IRecordPropertyMoney,
                        public IRecordPropertyUnlockType {
 public:
  static constexpr std::string_view kSchemaName = "Car";
  static constexpr std::string_view kTypeName = "CarRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* isunlcokKey = "isunlcok";
  RecordField<bool> isunlcok{this, isunlcokKey};  ///< owned
  static constexpr const char* moneyKey = "money";
  RecordField<int> money{this, moneyKey};  ///< coins
  static constexpr const char* nowLanLevelKey = "nowLanLevel";
  RecordField<int> nowLanLevel{this, nowLanLevelKey};
  static constexpr const char* nowLevelKey = "nowLevel";
  RecordField<int> nowLevel{this, nowLevelKey};  ///< upgrade level, 0 to 5
  static constexpr const char* upDateMoneyKey = "upDateMoney";
  RecordField<int> upDateMoney{this, upDateMoneyKey};  ///< coins per upgrade
  static constexpr const char* speedKey = "speed";
  RecordField<float> speed{this, speedKey};  ///< top speed at upgrade level 0
  static constexpr const char* handlKey = "handl";
  RecordField<float> handl{this, handlKey};  ///< steering lock at level 0, degrees
  static constexpr const char* capacityKey = "capacity";
  RecordField<float> capacity{this, capacityKey};
  static constexpr const char* speedAddKey = "speedAdd";
  RecordField<float> speedAdd{this, speedAddKey};  ///< top speed per upgrade level
  static constexpr const char* handlAddKey = "handlAdd";
  RecordField<float> handlAdd{this, handlAddKey};  ///< degrees per upgrade level
  static constexpr const char* toshowKey = "toshow";
  RecordField<std::string> toshow{this, toshowKey};  ///< showroom model under "ShowBus/"
  static constexpr const char* fullUpdatekeyKey = "fullUpdatekey";
  RecordField<std::string> fullUpdatekey{this, fullUpdatekeyKey};
  static constexpr const char* iconPathKey = "iconPath";
  RecordField<std::string> iconPath{this, iconPathKey};  ///< icon under "CarIcons/"
  static constexpr const char* unlockTypeKey = "unlockType";
  RecordField<std::shared_ptr<UnlockTypeRecord>> unlockType{this, unlockTypeKey};
  static constexpr const char* temppaintKey = "temppaint";
  RecordField<std::shared_ptr<ItemRecord>> temppaint{this, temppaintKey};  ///< previewed
  static constexpr const char* tempwheelKey = "tempwheel";
  RecordField<std::shared_ptr<ItemRecord>> tempwheel{this, tempwheelKey};  ///< previewed
  static constexpr const char* nowpaintKey = "nowpaint";
  RecordField<std::shared_ptr<ItemRecord>> nowpaint{this, nowpaintKey};  ///< applied
  static constexpr const char* nowwheelKey = "nowwheel";
  RecordField<std::shared_ptr<ItemRecord>> nowwheel{this, nowwheelKey};  ///< applied
  static constexpr const char* paint_listKey = "paint_list";
  RecordField<RecordList<ItemRecord>> paint_list{this, paint_listKey};
  static constexpr const char* wheel_listKey = "wheel_list";
  RecordField<RecordList<ItemRecord>> wheel_list{this, wheel_listKey};
  static constexpr const char* borad_listKey = "borad_list";
  RecordField<RecordList<ItemRecord>> borad_list{this, borad_listKey};

  RecordField<bool>& IsunlcokField() override { return isunlcok; }
  RecordField<int>& MoneyField() override { return money; }
  RecordField<std::shared_ptr<UnlockTypeRecord>>& UnlockTypeField() override { return unlockType; }
};

/// A map.
class SceneDataRecord final : public IDataRecord,
                              public IRecordPropertyIsunlcok,
                              public IRecordPropertyMoney,
                              public IRecordPropertyUnlockType {
 public:
  static constexpr std::string_view kSchemaName = "SceneData";
  static constexpr std::string_view kTypeName = "SceneDataRecord";
  using IDataRecord::IDataRecord;

  static constexpr const char* isunlcokKey = "isunlcok";
  RecordField<bool> isunlcok{this, isunlcokKey};  ///< open
  static constexpr const char* moneyKey = "money";
  RecordField<int> money{this, moneyKey};  ///< coins
  static constexpr const char* itemSkinKey = "itemSkin";
  RecordField<int> itemSkin{this, itemSkinKey};  ///< scenery variant
  static constexpr const char* lightKey = "light";
  RecordField<float> light{this, lightKey};
  static constexpr const char* sceneNameKey = "sceneName";
  RecordField<std::string> sceneName{this, sceneNameKey};  ///< shown on the map's button
  static constexpr const char* viewImageKey = "viewImage";
  RecordField<std::string> viewImage{this, viewImageKey};  ///< picture under "Icon/"
  static constexpr const char* roadTextureKey = "roadTexture";
  RecordField<std::string> roadTexture{this, roadTextureKey};
  static constexpr const char* cliffTextureKey = "cliffTexture";
  RecordField<std::string> cliffTexture{this, cliffTextureKey};
  static constexpr const char* groundTextureKey = "groundTexture";
  RecordField<std::string> groundTexture{this, groundTextureKey};
  static constexpr const char* twoTextureKey = "twoTexture";
  RecordField<std::string> twoTexture{this, twoTextureKey};
  static constexpr const char* bottomTextureKey = "bottomTexture";
  RecordField<std::string> bottomTexture{this, bottomTextureKey};
  static constexpr const char* infoKey = "info";
  RecordField<std::string> info{this, infoKey};  ///< description on the map screen
  static constexpr const char* sceneShowNameKey = "sceneShowName";
  RecordField<std::string> sceneShowName{this, sceneShowNameKey};  ///< display name
  /// "Watch Ad To Unlock" offers the advert on the map button.
  static constexpr const char* usdKey = "usd";
  RecordField<std::string> usd{this, usdKey};
  static constexpr const char* unlockTypeKey = "unlockType";
  RecordField<std::shared_ptr<UnlockTypeRecord>> unlockType{this, unlockTypeKey};

  RecordField<bool>& IsunlcokField() override { return isunlcok; }
  RecordField<int>& MoneyField() override { return money; }
  RecordField<std::shared_ptr<UnlockTypeRecord>>& UnlockTypeField() override { return unlockType; }
};

/// A schema the table defines without rows; nothing asks for one.
class Sheet1Record final : public IDataRecord, public IRecordPropertyIsunlcok {
 public:
  static constexpr std::string_view kSchemaName = "Sheet1";
  static constexpr std::string_view kTypeName = "Sheet1Record";
  using IDataRecord::IDataRecord;

  static constexpr const char* isunlcokKey = "isunlcok";
  RecordField<bool> isunlcok{this, isunlcokKey};
  static constexpr const char* hpKey = "hp";
  RecordField<int> hp{this, hpKey};
  static constexpr const char* TimeKey = "Time";
  RecordField<float> Time{this, TimeKey};
  static constexpr const char* g3stKey = "g3st";
  RecordField<float> g3st{this, g3stKey};
  static constexpr const char* g2stKey = "g2st";
  RecordField<float> g2st{this, g2stKey};
  static constexpr const char* g1stKey = "g1st";
  RecordField<float> g1st{this, g1stKey};

  RecordField<bool>& IsunlcokField() override { return isunlcok; }
};

}  // namespace tipper
