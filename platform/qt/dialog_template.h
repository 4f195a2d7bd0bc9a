// The dialog templates of the resource script, as the build turns them into data: the
// layout in dialog units has one source, the script that the Windows build compiles too.
#ifndef ORX_PLATFORM_QT_DIALOG_TEMPLATE_H
#define ORX_PLATFORM_QT_DIALOG_TEMPLATE_H

#include <cstddef>
#include <span>
#include <string_view>

namespace orx {

// Dialog units: a quarter of the dialog font's average character width across, an
// eighth of its height down.
struct DialogUnitRect {
  int x;
  int y;
  int width;
  int height;
};

enum class DialogControlKind { kLeftText, kPushButton, kDefaultPushButton, kIcon, kProgressBar };

struct DialogControl {
  DialogControlKind kind;
  int id;  // -1 for a control that is never addressed
  std::u16string_view text;
  DialogUnitRect rect;
};

struct DialogTemplate {
  int id;
  std::u16string_view caption;
  int font_points;
  std::u16string_view font_face;
  DialogUnitRect rect;
  bool always_on_top;
  bool client_edge;
  bool minimize_box;
  std::span<const DialogControl> controls;

  // The control with `control_id`, or nullptr.
  [[nodiscard]] const DialogControl* Control(int control_id) const {
    for (const DialogControl& control : controls) {
      if (control.id == control_id) {
        return &control;
      }
    }
    return nullptr;
  }
};

// Every template of the script (generated at build time).
extern const std::span<const DialogTemplate> kDialogTemplates;

// The template with `template_id`, or nullptr.
[[nodiscard]] inline const DialogTemplate* FindDialogTemplate(int template_id) {
  for (const DialogTemplate& found : kDialogTemplates) {
    if (found.id == template_id) {
      return &found;
    }
  }
  return nullptr;
}

}  // namespace orx

#endif  // ORX_PLATFORM_QT_DIALOG_TEMPLATE_H
