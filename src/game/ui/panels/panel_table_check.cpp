/*
 * Checks the setup of panels in two passes over the run's roots and reports what is missing. The
 * template pass follows the rows of the panel table to their templates by file name. The scene
 * pass first gathers what each scene file holds and then compares the findings. Both passes only
 * read the objects.
 */
#include "game/ui/panels/panel_table_check.h"

#include <string>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/core/object.h"
#include "engine/scene/templates.h"
#include "game/ui/panels/widget_buttons.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/panel_tween.h"

namespace tipper {

namespace {

using Velmora::Widget::NameOf;
using Velmora::Widget::Widget;
using Velmora::Widget::WidgetDatabase;
using Velmora::Widget::WidgetManager;
using PanelTween = Velmora::Widget::UITween;

// The start of a file's path decides whether its root belongs to the scene pass or the template
// pass.
constexpr std::string_view kScenes = "scenes/";

template <class T>
bool Holds(const SceneObject& root) {
  return !root.GetComponentsInChildren<T>(true).empty();
}

void CheckRows(AssetCheckRun& run,
               const std::unordered_map<std::string, const SceneObject*>& files) {
  const std::string table = Templates::FileOf(WidgetDatabase::kTemplatePath);
  auto found = files.find(table);
  // A run that does not include the panel table ends this pass without a report.
  if (found == files.end()) return;
  const auto* database = found->second->GetComponent<WidgetDatabase>();
  if (!database) {
    run.Problem(table, found->second, "", "the panel table has no WidgetDatabase");
    return;
  }
  for (const auto& row : database->database) {
    const std::string where = "database " + NameOf(row.Id);
    auto panel = files.find(Templates::FileOf(row.perfabPath));
    if (panel == files.end()) {
      run.Problem(table, nullptr, where, "no template \"" + row.perfabPath + "\"");
      continue;
    }
    const SceneObject& root = *panel->second;
    // A root without a Widget gives one report and ends the row. A missing CanvasGroup does not,
    // so a panel lacking both group and tween is reported twice.
    if (!root.GetComponent<Widget>()) {
      run.Problem(panel->first, &root, "", "a panel of the table needs a Widget on its root");
      continue;
    }
    if (!root.GetComponent<CanvasGroup>()) {
      run.Problem(panel->first, &root, "", "a panel needs a CanvasGroup on its root");
    }
    // Widget::Hide switches an animated panel off from the tween's OverCallBack, so that callback
    // has to exist and has to be reached.
    const auto* tween = root.GetComponent<PanelTween>();
    if (!tween) {
      run.Problem(panel->first, &root, "",
                  "a panel needs a tween of its own, or a hidden one is never switched off");
    } else if (tween->hideLoopTime < 0) {
      run.Problem(panel->first, &root, "Velmora.Widget.UITween.hideLoopTime",
                  "the panel's hide never ends, so it is never switched off");
    }
  }
}

void CheckScenes(AssetCheckRun& run) {
  // Kept per file, since a scene may have several roots with the manager, the tagged object and
  // the buttons under different ones.
  struct SceneUse {
    bool manager = false, parent = false, buttons = false;
  };
  std::unordered_map<std::string, SceneUse> scenes;
  for (const CheckedRoot& checked : run.roots()) {
    if (!checked.file.starts_with(kScenes)) continue;
    SceneUse& use = scenes[checked.file];
    // Or-ing keeps what earlier roots of the same file found: a manager under the first root and
    // buttons under the second leave both flags true.
    use.manager |= Holds<WidgetManager>(*checked.root);
    use.buttons |= Holds<WidgetButton>(*checked.root) || Holds<MainBackButton>(*checked.root);
    for (const Transform* t : checked.root->GetComponentsInChildren<Transform>(true)) {
      use.parent |= t->object().CompareTag(WidgetManager::kParentTag);
    }
  }
  // Runs after all roots are seen; judging inside the loop above would report a scene whose tagged
  // object sits under a later root.
  for (const auto& [file, use] : scenes) {
    if (use.manager && !use.parent) {
      run.Problem(file, nullptr, "",
                  "a scene with a WidgetManager needs an object tagged \"Parent\"");
    }
    if (use.buttons && !use.manager) {
      run.Problem(file, nullptr, "", "a scene with panel buttons needs a WidgetManager");
    }
  }
}

}  // namespace

AssetChecker PanelTableChecker() {
  AssetChecker checker;
  checker.run = [](AssetCheckRun& run) {
    std::unordered_map<std::string, const SceneObject*> files;
    for (const CheckedRoot& checked : run.roots()) {
      // Built anew for each run. If two roots share a file name, the later one is the one checked.
      if (!checked.file.starts_with(kScenes)) files[checked.file] = checked.root;
    }
    CheckRows(run, files);
    CheckScenes(run);
  };
  return checker;
}

}  // namespace tipper
