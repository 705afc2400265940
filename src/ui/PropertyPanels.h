#pragma once

#include "model/ProgramState.h"
#include "ui/Services.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;
class KindPanel;
class PageHistory;

// The property panels of frmMain's Frame4: the hint panel and one panel per element kind,
// stacked at one place with one of them on top. Made with Frame4 as parent, it places itself.
//
// The values live in the element records; StorePanel and ShowPanel move them between a record
// and its kind's panel. The panels store on their own when a field is left, the URL changes or
// a colour is picked. A store that changes what the panel shows is a step of the page's history.
//
// Only the hint panel is made at start; a kind's panel is made the first time it is needed, so
// a start-up pays for none of the five.
class PropertyPanels : public QWidget {
    Q_OBJECT
public:
    // pictureFolder gives the folder a picture dropped on the image's source is found from.
    PropertyPanels(ProgramState& state, const Services& services, PageHistory& history,
                   QWidget* frame4, std::function<std::string()> pictureFolder);

    // Copies the panel of the record's kind into the record at index (0..100): all seven slots.
    // A record of no known kind is left alone.
    void StorePanel(std::int16_t index);
    // Raises the panel of the record's kind and fills it from the record, colouring its text
    // boxes from the page's colours. A record of no known kind changes nothing.
    void ShowPanel(std::int16_t index);
    // Gives the focus to the first field of the kind's panel on top (none while the hint is).
    void focusPanelOnTop();
    // Puts the hint panel back on top, as it was before the first element was shown.
    void showHint();
    bool hintShown() const;

private:
    ElementRecord* recordAt(std::int16_t index);
    KindPanel* panelOf(ElementKind kind);
    KindPanel* makePanel(ElementKind kind);
    template <typename Panel> void connectColorPicker(Panel& panel);
    void raisePanel(QWidget& panel);
    static void focusFirstField(QWidget& panel);
    void store(std::int16_t index, bool continuing);
    void storeCurrent(bool continuing);
    void pickColor(ColorSwatch& swatch, QLineEdit& hexBox);
    void takeDropsOnFields(KindPanel& panel, ElementKind kind);
    void takeDroppedPicture(KindPanel& panel, const std::string& path);
    void takeDroppedLink(KindPanel& panel, const std::string& address);
    void storeShown(KindPanel& panel, const ElementRecord& shown);

    ProgramState& m_state;
    ColorDialog& m_colorDialog;
    FileDialog& m_importDialog;
    MessageBox& m_messages;
    PageHistory& m_history;
    std::function<std::string()> m_pictureFolder;
    QWidget* m_hint;
    std::array<KindPanel*, ElementKindCount> m_panels{}; // by ElementKind, null until made
    // Filling a panel moves no values back: stores from its own change events are held off.
    bool m_showing = false;
    // The last store came from a field that stores on every change: the next one of those
    // continues its step.
    bool m_continuing = false;
};

} // namespace pagesmith::ui
