#pragma once

#include "FakeServices.h"
#include "TestFiles.h"
#include "WindowProbes.h"
#include "color/Color.h"
#include "model/ProgramState.h"
#include "ui/frmMain.h"

#include <QByteArray>
#include <QGroupBox>
#include <QKeySequence>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QPushButton;

namespace pagesmith::ui {
class PaletteIcon;
} // namespace pagesmith::ui

namespace pagesmith::test {

// The main window of a run in a fresh folder (which holds the browser location file and is the
// working directory), shown and active, driven with the mouse and the keyboard as a person would.
// Panel fields are looked up in Frame4, the window's own controls outside its dialogs, since the
// dialogs reuse names such as "Text1" and "Command1".
class MainWindowDriver {
public:
    // Runs on the state and the fakes before the window is made and shown.
    using BeforeStart = std::function<void(MainWindowDriver&)>;

    explicit MainWindowDriver(const QByteArray& storedBrowser = {},
                              const BeforeStart& beforeStart = {});
    ~MainWindowDriver();
    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // A field of the property panels.
    template <typename Widget = QWidget> Widget& field(const QString& name) const {
        return test::control<Widget>(m_window->frame4(), name);
    }
    // A control of the main window itself, not of one of its dialogs.
    QWidget& control(const QString& name) const;
    // The text a panel field shows, whatever kind of field it is.
    QString textOf(const QString& name) const;

    // Presses the mouse on the palette icon of the kind and drops what its drag carries on the
    // Home Page list, below its last node.
    void drop(ElementKind kind);
    // Presses the mouse on the palette icon without dropping it anywhere.
    void pressPaletteIcon(ElementKind kind);
    // Clicks into a text field of the panels, which then has the focus.
    void clickInto(const QString& name);
    // Clicks into the field and types the text; "\n" presses Return.
    void type(const QString& name, const QString& text);
    // Opens the combo box's list with its arrow and clicks the entry.
    void choose(const QString& name, const QString& entry);
    // Clicks the check box's box.
    void tick(const QString& name);
    // Clicks the colour swatch; the colour dialog answers with the colour.
    void pickColor(const QString& swatch, ColorValue color);
    // Clicks a button of the main window.
    void press(const QString& button);
    // Presses the keys where the focus is, as the window system delivers them.
    void pressKeys(const QKeySequence& keys);
    // Clicks the node at the 1-based position in the Home Page list.
    void clickNode(int position);
    // Clicks "Generate HTML Document", saving as name (type 1) in the folder; returns the bytes
    // written.
    QByteArray generate(const QString& name);
    // The node texts of the Home Page list, in order.
    QStringList nodeTexts() const;
    // The name of the property panel on top.
    QString visiblePanel() const;

    ProgramState state;
    FakeServices fakes;
    ui::frmMain& window() const { return *m_window; }

private:
    void activate();
    bool dragPaletteIcon(ElementKind kind, bool dropOnList);
    bool dropCarriedData(const ui::PaletteIcon& icon);

    QTemporaryDir m_folder;
    std::unique_ptr<ui::frmMain> m_window;
};

} // namespace pagesmith::test
