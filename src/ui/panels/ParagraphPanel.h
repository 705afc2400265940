#pragma once

#include "platform/Dialogs.h"
#include "ui/panels/KindPanel.h"

class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;
class LongLineTextEdit;

// Picture8: the paragraph's text (typed or imported from a file), colour, style and alignment.
class ParagraphPanel : public KindPanel {
    Q_OBJECT
public:
    ParagraphPanel(FileDialog& importDialog, MessageBox& messages, QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;

    ColorSwatch& swatch() const { return *m_swatch; }
    QLineEdit& hexBox() const { return *m_hex; }

    // "Import File" and "Clear" change the text box only; the record follows at the next store.
    void importFile();
    void clearText();

private:
    // The panel's parts from the top down, in the order the focus moves through them.
    void buildTextBox();
    void buildTextButtons();
    void buildColorFields();
    void buildStyleFields();

    FileDialog& m_importDialog;
    MessageBox& m_messages;
    LongLineTextEdit* m_text;
    QLineEdit* m_hex;
    ColorSwatch* m_swatch;
};

} // namespace pagesmith::ui
