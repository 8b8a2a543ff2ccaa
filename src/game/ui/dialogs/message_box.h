#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/ui/dialogs/dialog_slot.h"

namespace tipper {

class Button;
class SceneObject;
class Text;

/// The general dialog: a message with one OK button, or a Yes and a No
/// button and perhaps a cancel button, each with its action; or the star
/// rating body. An answer that ends the dialog closes it itself.
class MessageBox : public Component {
 public:
  static void Describe(Type<MessageBox>& type);
  static constexpr const char* kTemplatePath = "MessageBox";
  using Action = std::function<void()>;

  /// The open dialog, else one on an active object, else a new one from the
  /// template "MessageBox"; null only when that template is missing.
  static MessageBox* Instance();

  static void ShowTip(const std::string& message, const std::string& ok = "OK",
                      Action okCallBackAction = {});
  static void ShowYesNoDialog(const std::string& message, const std::string& yes,
                              Action yesCallBackAction, const std::string& no,
                              Action noCallBackAction);
  static void ShowOptions(const std::string& message, const std::string& option1,
                          Action option1CallBackAction, const std::string& option2,
                          Action option2CallBackAction, Action cancelCallBackAction);
  /// Switches to the star-rating body for the product `ratestring`.
  void ShowRatepanel(const std::string& ratestring);
  /// Runs the action bound to the button tapped; the dialog stays open.
  void OnButtonClick(Button* evt);
  void CloseMessageBox();

  Ref<Button> okButton;
  Ref<Text> okButtonText;
  Action okAction;
  Ref<Button> yesButton;
  Ref<Text> yesButtonText;
  Action yesAction;
  Ref<Button> noButton;
  Ref<Text> noButtonText;
  Action noAction;
  Ref<Button> cancelButton;
  Action cancelAction;
  Ref<Text> messageText;
  Ref<Text> rateText;
  Ref<SceneObject> messageBoxRoot;
  Ref<SceneObject> starRoot;

 protected:
  void OnCreate() override;

 private:
  void Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
            const std::string& no, Action noCallBackAction, Action closeCallBackAction);

  static AppStatic<DialogSlot<MessageBox>> _instance;
};

}  // namespace tipper
