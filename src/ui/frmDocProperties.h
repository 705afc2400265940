#pragma once

#include "color/Color.h"
#include "model/DocumentSettings.h"
#include "ui/RetainedDialog.h"
#include "ui/Services.h"

#include <QLabel>
#include <array>
#include <cstddef>
#include <functional>

class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;

// A preview label whose text colour is a page colour, kept as the exact ColorValue.
class PageColorLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int colorValue READ colorValue)

public:
    PageColorLabel(const QString& name, const QString& caption, ColorValue color, QWidget* parent);
    ColorValue colorValue() const { return m_color; }
    void setColorValue(ColorValue color);

private:
    ColorValue m_color;
};

// "Document Information": the title, the META tag and the five page colours with a preview.
// It is never filled from the settings: it shows what the user last left in it.
class frmDocProperties : public RetainedDialog {
    Q_OBJECT

public:
    static constexpr QSize SizeTwips{6720, 5370};

    // afterApply runs once "OK" has applied the settings and hidden the dialog; it is given the
    // settings as they were before.
    using AfterApply = std::function<void(const DocumentSettings& before)>;
    frmDocProperties(DocumentSettings& settings, const Services& services, AfterApply afterApply,
                     QWidget* parent = nullptr);

    // Shows the settings of an opened page, as if they had been entered here.
    void showSettings(const DocumentSettings& settings);

private:
    struct ColorRow {
        QLineEdit* hexBox = nullptr;
        ColorSwatch* swatch = nullptr;
    };

    void buildTexts();
    void buildColorRows();
    void buildPreview();
    void buildButtons();
    void pickColor(std::size_t row);
    void setRowColor(std::size_t row, ColorValue color);
    void setPreviewColor(std::size_t row, ColorValue color);
    void applyAndHide();

    DocumentSettings& m_settings;
    ColorDialog& m_colorDialog;
    AfterApply m_afterApply;

    std::array<QLineEdit*, 5> m_texts{};
    std::array<ColorRow, 5> m_rows{};
    ColorSwatch* m_previewArea = nullptr;
    std::array<PageColorLabel*, 4> m_previewLabels{};
};

} // namespace pagesmith::ui
