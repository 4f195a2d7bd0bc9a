// A static text control as dialog templates describe it: left-aligned text that wraps at
// word boundaries, expands tabs every eight average characters and is cut off at the
// control's edges. Carriage returns and line feeds break lines as they do on Windows.
#ifndef ORX_PLATFORM_QT_STATIC_TEXT_H
#define ORX_PLATFORM_QT_STATIC_TEXT_H

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace orx {

class StaticText final : public QWidget {
 public:
  explicit StaticText(QWidget* parent);

  // Shows the new text at once, even when the UI thread is about to pause.
  void SetText(const QString& text);
  [[nodiscard]] const QString& Text() const { return text_; }
  void SetTextColor(const QColor& color);
  [[nodiscard]] QColor TextColor() const { return color_; }
  // Without a background the parent shows through behind the text.
  void SetBackground(std::optional<QColor> background);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor color_ = Qt::black;
  std::optional<QColor> background_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_QT_STATIC_TEXT_H
