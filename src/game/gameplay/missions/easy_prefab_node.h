#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/missions/easy_prefab_ex_data.h"

namespace tipper {

/// One recorded object, in depth-first order.
struct EasyPrefabNodeData {
  static void Describe(Struct<EasyPrefabNodeData>& s);
  bool operator==(const EasyPrefabNodeData&) const = default;

  std::string name;  ///< the recorded node's asset name
  Vec3 position{0, 0, 0};
  Vec3 angle{0, 0, 0};  ///< local Euler angles, degrees
  Vec3 scale{1, 1, 1};
  int depth = 0;       ///< 0 for a direct child of the node
  std::string prefab;  ///< template path to create
  std::vector<EasyPrefabsStringData> exData;
  bool isFirsrOfChild = false;  ///< first of its siblings
};

/// The same record while reading the tree.
struct EasyPrefabNodeDataTree {
  std::string name;
  Vec3 position{0, 0, 0};
  Vec3 angle{0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::string prefab;
  std::vector<EasyPrefabsStringData> exData;
  std::vector<EasyPrefabNodeDataTree> list;
};

/// Records the templates placed under it (template, local pose, depth,
/// parameters) as a flat list, and rebuilds them.
class EasyPrefabNode : public Component {
 public:
  static void Describe(Type<EasyPrefabNode>& type);

  /// Authoring: records the current children into `nodeList`.
  void GetNowData();
  /// Rebuilds the recorded objects, removing what the previous rebuild made.
  void LoadAsset();
  /// Removes the children that carry a prefab node.
  void CleanNodes();
  /// Authoring: `assetName` := the object's name.
  void FreashAssetName();

  std::string assetName;
  std::string tag1, tag2, tag3;
  bool CreatBySelf = false;  ///< builds its own children, so they are not recorded under it
  bool AutoCreat = false;    ///< rebuild when first enabled
  /// Authoring: the template recorded for this node (kept when re-recording).
  std::string prefab;
  std::vector<EasyPrefabNodeData> nodeList;

 private:
  void OnEnable() override;
  static EasyPrefabNodeDataTree Read(SceneObject& child, EasyPrefabNode& node);
  static void Flatten(const std::vector<EasyPrefabNodeDataTree>& records, int depth,
                      std::vector<EasyPrefabNodeData>& out);

  bool built_ = false;
};

}  // namespace tipper
