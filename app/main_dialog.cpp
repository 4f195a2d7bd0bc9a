#include "app/main_dialog.h"

#include "report/text_rule.h"

namespace orx {

// Exit code of the process after a start-up gate has shown its message.
inline constexpr int kGateRefusedExitCode = 0;

CORXPrerequisitCheckAppDlg::CORXPrerequisitCheckAppDlg(MainWindow& window, AppServices services)
    : window_(window), services_(std::move(services)) {}

std::u16string CORXPrerequisitCheckAppDlg::Text(const NumberedText& text) const {
  return ResolveText(services_.strings, text);
}

void CORXPrerequisitCheckAppDlg::BindStatusControls(PrecheckEngine* engine) {
  window_.Text(ControlId::kHeadingLine).SetText(u"");
  window_.Text(ControlId::kDetailsText).SetText(u"");
  window_.Text(ControlId::kResultLine).SetText(u"");
  window_.Progress().SetVisible(false);
  if (engine != nullptr) {
    engine->HeadingLine = &window_.Text(ControlId::kHeadingLine);
    engine->DetailsText = &window_.Text(ControlId::kDetailsText);
    engine->ResultLine = &window_.Text(ControlId::kResultLine);
    engine->ProgressBar = &window_.Progress();
    engine->ScanButton = &window_.Button(ControlId::kScanSystem);
    engine->StopButton = &window_.Button(ControlId::kStop);
  }
}

std::optional<int> CORXPrerequisitCheckAppDlg::OnInitDialog() {
  const std::u16string about = Text(text::kAboutMenuItem);
  if (!about.empty()) {
    window_.AddAboutMenuItem(about);
  }

  if (!services_.version.IsAtLeast(6, 0, 0)) {
    window_.ShowMessage(Text(text::kOsNotSupported), Text(text::kAppCaption), MessageIcon::kError);
    return kGateRefusedExitCode;
  }

  BindStatusControls(nullptr);

  engine_ = std::make_unique<PrecheckEngine>(services_.ForEngine());
  if (!engine_->ConfigLoaded) {
    window_.ShowMessage(Text(text::kConfigNotLoaded), Text(text::kAppCaption), MessageIcon::kError);
    return kGateRefusedExitCode;
  }

  window_.Text(ControlId::kHeadingLine).SetText(Text(text::kToolReady));
  // The disk health summary goes in front of the invitation once the drive scan exists.
  window_.Text(ControlId::kDetailsText).SetText(u"\r\n\r\n\r\n" + Text(text::kClickScanToStart));

  // Start-up only proves that a configuration is there; the report it opened stays
  // behind as an empty file.
  engine_.reset();

  window_.Button(ControlId::kStop).SetEnabled(false);
  window_.Present();
  return std::nullopt;
}

}  // namespace orx
