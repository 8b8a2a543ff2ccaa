/*
 * Records the templates placed under an object as a flat depth-first list and builds the tree
 * again from that list. GetNowData reads the live children into nested records and flattens them;
 * LoadAsset walks the list once and finds each parent from depth and order alone, so the order of
 * nodeList matters. Parameters travel with each record as text triples, taken from and handed back
 * to the object's EasyPrefabExData.
 */
#include "game/gameplay/missions/easy_prefab_node.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tipper {

void EasyPrefabNodeData::Describe(Struct<EasyPrefabNodeData>& s) {
  s.Field("name", &EasyPrefabNodeData::name)
      .Field("position", &EasyPrefabNodeData::position)
      .Field("angle", &EasyPrefabNodeData::angle)
      .Field("scale", &EasyPrefabNodeData::scale)
      .Field("depth", &EasyPrefabNodeData::depth)
      .Field("prefab", &EasyPrefabNodeData::prefab)
      .Field("exData", &EasyPrefabNodeData::exData)
      .Field("isFirsrOfChild", &EasyPrefabNodeData::isFirsrOfChild);
}

void EasyPrefabNode::Describe(Type<EasyPrefabNode>& type) {
  type.Field("assetName", &EasyPrefabNode::assetName)
      .Field("tag1", &EasyPrefabNode::tag1)
      .Field("tag2", &EasyPrefabNode::tag2)
      .Field("tag3", &EasyPrefabNode::tag3)
      .Field("CreatBySelf", &EasyPrefabNode::CreatBySelf)
      .Field("AutoCreat", &EasyPrefabNode::AutoCreat)
      .Field("prefab", &EasyPrefabNode::prefab)
      .Field("nodeList", &EasyPrefabNode::nodeList)
      .Operation("GetNowData", &EasyPrefabNode::GetNowData)
      .Operation("LoadAsset", &EasyPrefabNode::LoadAsset)
      .Operation("CleanNodes", &EasyPrefabNode::CleanNodes)
      .Operation("FreashAssetName", &EasyPrefabNode::FreashAssetName);
}

void EasyPrefabNode::OnEnable() {
  // built_ is set before the build and whether or not AutoCreat is on, so enabling the object
  // again does not replace children that have changed since.
  if (built_) return;
  built_ = true;
  if (AutoCreat) LoadAsset();
}

void EasyPrefabNode::FreashAssetName() { assetName = object().name(); }

EasyPrefabNodeDataTree EasyPrefabNode::Read(SceneObject& child, EasyPrefabNode& node) {
  EasyPrefabNodeDataTree record;
  record.name = node.assetName;
  record.prefab = node.prefab;
  Transform& t = child.transform();
  record.position = t.localPosition();
  record.angle = t.localEulerAngles();
  record.scale = t.localScale();
  if (auto* exData = child.GetComponent<EasyPrefabExData>()) {
    // Refills dataList from the current fields, so it has to run before the copy; otherwise the
    // record would hold stale values.
    exData->GetExData();
    record.exData = exData->dataList;
  }
  // The recursion follows direct children that carry a node, so a node beneath a plain object is
  // not reached. A CreatBySelf node is recorded without its subtree, which would otherwise be
  // built twice.
  if (!node.CreatBySelf) {
    for (SceneObject* grandchild : child.children()) {
      if (auto* inner = grandchild->GetComponent<EasyPrefabNode>()) {
        record.list.push_back(Read(*grandchild, *inner));
      }
    }
  }
  return record;
}

// Writes a parent before its subtree: A holding B and C, followed by D, becomes A 0, B 1, C 1, D
// 0, with the first-sibling flag on A and B.
void EasyPrefabNode::Flatten(const std::vector<EasyPrefabNodeDataTree>& records, int depth,
                             std::vector<EasyPrefabNodeData>& out) {
  for (size_t i = 0; i < records.size(); ++i) {
    const EasyPrefabNodeDataTree& r = records[i];
    out.push_back({r.name, r.position, r.angle, r.scale, depth, r.prefab, r.exData, i == 0});
    Flatten(r.list, depth + 1, out);
  }
}

void EasyPrefabNode::GetNowData() {
  std::vector<EasyPrefabNodeDataTree> top;
  for (SceneObject* child : object().children()) {
    if (auto* node = child->GetComponent<EasyPrefabNode>()) top.push_back(Read(*child, *node));
  }
  std::vector<EasyPrefabNodeData> flat;
  Flatten(top, 0, flat);
  nodeList = std::move(flat);
}

void EasyPrefabNode::CleanNodes() {
  // Gathered first, because destroying a child changes the list being walked.
  std::vector<SceneObject*> doomed;
  for (SceneObject* child : object().children()) {
    if (child->GetComponent<EasyPrefabNode>()) doomed.push_back(child);
  }
  // At once, so a rebuild in the same call never sees the old set.
  for (SceneObject* child : doomed) DestroyImmediate(*child);
}

void EasyPrefabNode::LoadAsset() {
  CleanNodes();
  // parents[d] is the object that takes records of depth d; depth 0 goes under this object.
  std::vector<SceneObject*> parents{&object()};
  for (const EasyPrefabNodeData& record : nodeList) {
    if (record.depth < 0 || record.depth >= static_cast<int>(parents.size())) {
      Log::Error("{}: record {} at depth {} has no parent; skipped", Path(), record.name,
                 record.depth);
      continue;
    }
    SceneObject* made = Engine::Get().templates().Instantiate(record.prefab, parents[record.depth]);
    if (!made) {
      Log::Error("{}: record {} names no template \"{}\"; skipped", Path(), record.name,
                 record.prefab);
      continue;
    }
    made->SetParent(parents[record.depth], false);
    // The recorded pose is local, so it is applied once the parent is set.
    Transform& t = made->transform();
    t.SetLocalPosition(record.position);
    t.SetLocalEulerAngles(record.angle);
    t.SetLocalScale(record.scale);
    if (auto* exData = made->GetComponent<EasyPrefabExData>()) exData->SetExData(record.exData);
    // With {this, A, B} after A 0 and B 1, a record D at depth 0 replaces A and cuts the list to
    // {this, D}; a following depth 1 record then goes under D, and a depth 2 one is refused.
    size_t slot = static_cast<size_t>(record.depth) + 1;
    if (slot < parents.size()) {
      parents[slot] = made;
      parents.resize(slot + 1);
    } else {
      parents.push_back(made);
    }
  }
}

}  // namespace tipper
