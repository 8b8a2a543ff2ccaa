#include "game/gameplay/gameplay_types.h"

#include "engine/core/type.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/camera/view_components.h"
#include "game/gameplay/input/accelerometer_axis.h"
#include "game/gameplay/input/axis_touch_button.h"
#include "game/gameplay/input/drive_direction_controls.h"
#include "game/gameplay/input/keyboard_axes.h"
#include "game/gameplay/input/mobile_button_dir_handle.h"
#include "game/gameplay/input/steering_wheel.h"
#include "game/gameplay/input/touch_drag_pad.h"
#include "game/gameplay/input/virtual_button_press.h"
#include "game/gameplay/input/virtual_input_readout.h"
#include "game/gameplay/level/authoring_aids.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/level/skip_level_button.h"
#include "game/gameplay/level/star_countdown.h"
#include "game/gameplay/level/transform_records.h"
#include "game/gameplay/level/weather.h"
#include "game/gameplay/machines/animator_ik_control.h"
#include "game/gameplay/machines/hydraulic_item.h"
#include "game/gameplay/machines/joint_axis_drive.h"
#include "game/gameplay/machines/joint_item_sequence_action.h"
#include "game/gameplay/machines/joint_item_target_percent_control.h"
#include "game/gameplay/machines/joint_sound.h"
#include "game/gameplay/machines/line_item.h"
#include "game/gameplay/machines/loader_animator.h"
#include "game/gameplay/machines/loader_auto_load.h"
#include "game/gameplay/machines/loader_joint_animator.h"
#include "game/gameplay/machines/loader_trriger.h"
#include "game/gameplay/machines/road_marks.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/machines/stock_heap.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/machines/truck_ani.h"
#include "game/gameplay/map/collider_view.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/map/map_skins.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/map/road_map.h"
#include "game/gameplay/missions/bus_passengers.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/easy_prefab_node.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/park_triger.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/ai_car.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/driver_man.h"
#include "game/gameplay/vehicles/helicopter.h"
#include "game/gameplay/vehicles/random_party_bus.h"
#include "game/gameplay/vehicles/ride_on.h"
#include "game/gameplay/vehicles/vehicle_air_collider.h"
#include "game/gameplay/vehicles/vehicle_control.h"
#include "game/gameplay/vehicles/vehicle_controller.h"
#include "game/gameplay/vehicles/vehicle_parts.h"
#include "game/gameplay/vehicles/vehicle_path_ai.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"
#include "game/gameplay/vehicles/vehicle_position_ai_path_control.h"
#include "game/gameplay/vehicles/vehicle_switcher.h"
#include "game/gameplay/vehicles/wheel_parts.h"

namespace tipper {

namespace {

void RegisterMissionTypes(TypeRegistry& types) {
  types.Register<InGameMission>("InGameMission");
  types.Register<EasyPrefabExData>("EasyPrefabExData");
  types.Register<EasyPrefabNode>("EasyPrefabNode");
  types.Register<MissionNode>("MissionNode");
  types.Register<NoUseNode>("NoUseNode");
  types.Register<SuccessNode>("SuccessNode");
  types.Register<SetCarPositionNode>("SetCarPositionNode");
  types.Register<ChangeVehicle>("ChangeVehicle");
  types.Register<GuidePointNode>("GuidePointNode");
  types.Register<GetStoneArea>("GetStoneArea");
  types.Register<OutSideTriger>("OutSideTriger");
  types.Register<EndTriger>("EndTriger");
  types.Register<DeadZone>("DeadZone");
  types.Register<VehicleEventTrigger>("VehicleEventTrigger");
  types.Register<CubeTrriger>("CubeTrriger");
  types.Register<Stonetrigger>("Stonetrigger");
  types.Register<GarbageCleator>("GarbageCleator");
  types.Register<GoodTriger>("GoodTriger");
  types.Register<GoodsControl>("GoodsControl");
  types.Register<InhouseTrigger>("InhouseTrigger");
  types.Register<ParkTriger>("ParkTriger");
  types.Register<ParkArea>("ParkArea");
  types.Register<ParkInfo>("ParkInfo");
  types.Register<ParkNode>("ParkNode");
  types.Register<BusRoadInfo>("BusRoadInfo");
  types.Register<BusParkMission>("BusParkMission");
  types.Register<DancePeople>("DancePeople");
  types.Register<StopCube>("StopCube");
  types.Register<ParkingPointBase>("ParkingPointBase");
  types.Register<ParkingPoint>("ParkingPoint");
  types.Register<TrueParkingPoint>("TrueParkingPoint");
  types.Register<FinalParkingPoint>("FinalParkingPoint");
  types.Register<ClearMission>("ClearMission");
  types.Register<SandMissionNode>("SandMissionNode");
  types.Register<Tip>("Tip");
  types.Register<DelayShowTip>("DelayShowTip");
  types.Register<TipNode>("TipNode");
  types.Register<TriggerTipNode>("TriggerTipNode");
  types.Register<TipSlider>("TipSlider");
  types.Register<TipCtrl>("TipCtrl");
}

void RegisterLevelTypes(TypeRegistry& types) {
  types.Register<CarParkUICtrl>("CarParkUICtrl");
  types.Register<CarParkGameRule>("CarParkGameRule");
  types.Register<ShowUIStarsContr>("ShowUIStarsContr");
  types.Register<NextLevelIsUnlock>("NextLevelIsUnlock");
  types.Register<SkipLevelButton>("SkipLevelButton");
  types.Register<WhetherChange>("WhetherChange");
  types.Register<weatherFollow>("weatherFollow");
  types.Register<MaterialReplace>("MaterialReplace");
  types.Register<PitArea>("PitArea");
  types.Register<DumpTruckArea>("DumpTruckArea");
  types.Register<LoaderArea>("LoaderArea");
  types.Register<NowGoods>("NowGoods");
  types.Register<NodeCalculate>("NodeCalculate");
  types.Register<TransformAdjust>("TransformAdjust");
  types.Register<TransformTrack>("TransformTrack");
  types.Register<RecordPosition>("RecordPosition");
  types.Register<Replace>("Replace");
  types.Register<RespawnController>("RespawnController");
  types.Register<LevelMap>("LevelMap");
  types.Register<LevelCreater_H>("LevelCreater_H");
  types.Register<ManyPos>("ManyPos");
}

void RegisterMapTypes(TypeRegistry& types) {
  types.Register<MiniMap>("MiniMap");
  types.Register<MiniMapPoint>("MiniMapPoint");
  types.Register<MiniMapKuai>("MiniMapKuai");
  types.Register<MiniMapPointTrack>("MiniMapPointTrack");
  types.Register<MissionArrow>("MissionArrow");
  types.Register<Arrow>("Arrow");
  types.Register<ArrowTriger>("ArrowTriger");
  types.Register<ArrowControl>("ArrowControl");
  types.Register<Pai>("Pai");
  types.Register<Map>("Map");
  types.Register<RoadMapCreator>("RoadMapCreator");
  types.Register<RoadPoint>("RoadPoint");
  types.Register<SceneChanger>("SceneChanger");
  types.Register<ItemSkin>("ItemSkin");
  types.Register<ItemSkinGroup>("ItemSkinGroup");
}

}  // namespace

void RegisterGameplayTypes(TypeRegistry& types) {
  // On-screen controls and tilt.
  types.Register<AxisTouchButton>("AxisTouchButton");
  types.Register<MobileButtonDirHandle>("MobileButtonDirHandle");
  types.Register<ThrottleCtrl1>("ThrottleCtrl1");
  types.Register<DRbutton>("DRbutton");
  types.Register<DirCtrl>("DirCtrl");
  types.Register<VirtualButtonPress>("VirtualButtonPress");
  types.Register<SteeringWheel>("SteeringWheel");
  types.Register<AccelerometerAxis>("AccelerometerAxis");
  types.Register<VirtualInputReadout>("VirtualInputReadout");
  types.Register<AxisNeedle>("AxisNeedle");
  // The same controls writing the touch-joystick registry.
  types.Register<joystick::SteeringWheel>("JoystickSteeringWheel");
  types.Register<joystick::AccelerometerAxis>("JoystickAccelerometerAxis");
  types.Register<AccelerometerAxis_Z>("AccelerometerAxis_Z");
  types.Register<TouchDragPad>("TouchDragPad");
  types.Register<TouchMoveBtn>("TouchMoveBtn");
  // The follow camera and the view components.
  types.Register<SmoothFollow>("SmoothFollow");
  types.Register<OrthoCameraSetter>("OrthoCameraSetter");
  types.Register<CameraCullByDistanceWithLayer>("CameraCullByDistanceWithLayer");
  types.Register<LampCull>("LampCull");
  types.Register<LightChange>("LightChange");
  // Missions, level objects and the map aids, with the vehicle and machine parts they read.
  types.Register<DrivableCar>("DrivableCar");
  types.Register<SnowClearer>("SnowClearer");
  types.Register<RoadMarks>("RoadMarks");
  types.Register<LoaderTrriger>("LoaderTrriger");
  types.Register<TransmissionControl>("TransmissionControl");
  types.Register<FactoryArrowNotification>("FactoryArrowNotification");
  RegisterLevelTypes(types);
  RegisterMissionTypes(types);
  RegisterMapTypes(types);

  // Keys as virtual axes, for test grounds.
  types.Register<KeyboardAxes>("KeyboardAxes");
  // Vehicles, autopilots and scenery cars.
  types.Register<VehiclePositionAiControl>("VehiclePositionAiControl");
  types.Register<VehiclePositionAiPathControl>("VehiclePositionAiPathControl");
  types.Register<VehiclePathAI>("VehiclePathAI");
  types.Register<AICar>("AICar");
  types.Register<RandomPartyBus>("RandomPartyBus");
  types.Register<RandomCar>("RandomCar");
  types.Register<VehicleController>("VehicleController");
  types.Register<AudioCtrl>("AudioCtrl");
  types.Register<VehicleControl>("VehicleControl");
  types.Register<WheelColliderInfo>("WheelColliderInfo");
  types.Register<VehicleAirCollider>("VehicleAirCollider");
  types.Register<WheelFollow>("WheelFollow");
  types.Register<WheelRotationAdjust>("WheelRotationAdjust");
  types.Register<BackLight>("BackLight");
  types.Register<ColorDoor>("ColorDoor");
  types.Register<SetGroundPosition>("SetGroundPosition");
  types.Register<AxisForward>("AxisForward");
  types.Register<LookTarget>("LookTarget");
  types.Register<Helicopter>("Helicopter");
  types.Register<Airscrew>("Airscrew");
  types.Register<HelicopterAudioCtrl>("HelicopterAudioCtrl");
  types.Register<GoUpTriger>("GoUpTriger");
  types.Register<RideTriger>("RideTriger");
  types.Register<MotorMissionPoint>("MotorMissionPoint");
  types.Register<DriverMan>("DriverMan");
  types.Register<VehicleSwitcher>("VehicleSwitcher");
  // Machine-arm joints.
  types.Register<RotationItem>("RotationItem");
  types.Register<HydraulicItem>("HydraulicItem");
  types.Register<LineItem>("LineItem");
  types.Register<JointItemSequenceAction>("JointItemSequenceAction");
  types.Register<JointItemTargetPercentControl>("JointItemTargetPercentControl");
  types.Register<JointAxisDrive>("JointAxisDrive");
  types.Register<JointSound>("JointSound");
  types.Register<LoaderAnimator>("LoaderAnimator");
  // The loader's scripted load and unload cycles, and the ore heap.
  types.Register<LoaderJointAnimator>("LoaderJointAnimator");
  types.Register<LoaderAutoLoad>("LoaderAutoLoad");
  types.Register<StartPointStockHeap>("StartPointStockHeap");
  types.Register<StockHeapCollider>("StockHeapCollider");
  types.Register<TruckAni>("TruckAni");
  types.Register<AnimatorIKControl>("AnimatorIKControl");
  // Places.
  types.Register<ColliderView>("ColliderView");
}

}  // namespace tipper
