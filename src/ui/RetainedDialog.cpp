#include "ui/RetainedDialog.h"

#include "ui/FormStyle.h"
#include "ui/ImageList1.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace pagesmith::ui {

namespace {

// Beside the caption a title bar holds the program's icon and up to three buttons (some window
// managers draw minimise, maximise and close even for a dialog of fixed size), each about as wide
// as the bar is high, and margins of about one more.
constexpr int TitleBarSquaresBesideCaption = 5;

// The client width a title bar needs to show the caption whole. The window manager draws it in a
// font of its own that the program cannot ask for; the desktop's font in bold is as wide as the
// title fonts of the common desktops, or wider.
int widthForCaption(const QString& caption, const QStyle& style) {
    QFont titleFont = QGuiApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) +
           TitleBarSquaresBesideCaption * style.pixelMetric(QStyle::PM_TitleBarHeight);
}

} // namespace

RetainedDialog::RetainedDialog(const QString& name, const QString& caption, QSize sizeTwips,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_sizeTwips(sizeTwips), m_defaultFont(makeFont(SansSerifFamily, 8.25)) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon());
    // A caption too long for the given width widens the dialog on the right; its controls stay
    // where they are.
    const int captionWidth = widthForCaption(caption, *style());
    if (captionWidth > twipsToPixels(sizeTwips.width())) {
        m_sizeTwips.setWidth(captionWidth * TwipsPerPixel);
    }
    setFixedSize(twipsToPixels(m_sizeTwips.width()), twipsToPixels(m_sizeTwips.height()));
    // Fully resolved, so a control given this font does not take a frame's font instead.
    m_defaultFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(m_defaultFont);
}

void RetainedDialog::reject() {
    hide();
}

void RetainedDialog::closeEvent(QCloseEvent* event) {
    m_discarded = true;
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

QLabel* RetainedDialog::addLabel(QWidget* container, const QString& name, const QString& text,
                                 QRect place, const QFont& font, ColorValue color) {
    auto* label = new QLabel(text, container);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    setForeground(*label, color);
    return label;
}

QLineEdit* RetainedDialog::addTextBox(QWidget* container, const QString& name, QRect place) {
    auto* box = new QLineEdit(container);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(m_defaultFont);
    return box;
}

QPushButton* RetainedDialog::addButton(const QString& name, const QString& text, QRect place,
                                       std::function<void()> action) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(place);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

void RetainedDialog::addDefaultButton(const QString& name, const QString& text, QRect place,
                                      std::function<void()> action) {
    addButton(name, text, place, std::move(action))->setDefault(true);
}

void RetainedDialog::addHidingButton(const QString& name, const QString& text, QRect place) {
    addButton(name, text, place, [this] { hide(); });
}

} // namespace pagesmith::ui
