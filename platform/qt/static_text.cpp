#include "platform/qt/static_text.h"

#include <QPainter>
#include <QTextOption>

#include "platform/qt/dialog_units.h"

namespace orx {
namespace {

// CR LF, a lone CR and a lone LF each end one line.
QString WithLineFeeds(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace

StaticText::StaticText(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void StaticText::SetText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  repaint();
}

void StaticText::SetTextColor(const QColor& color) {
  color_ = color;
  repaint();
}

void StaticText::SetBackground(std::optional<QColor> background) {
  background_ = background;
  update();
}

void StaticText::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (background_) {
    painter.fillRect(rect(), *background_);
  }
  painter.setPen(color_);
  painter.setFont(font());
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WordWrap);
  // Eight average characters, the average measured as for the dialog's base units: the
  // font's own rounded average puts the SMART summary's columns on different stops.
  option.setTabStopDistance(8.0 * BaseUnitsOf(font()).x);
  painter.drawText(QRectF(rect()), WithLineFeeds(text_), option);
}

}  // namespace orx
