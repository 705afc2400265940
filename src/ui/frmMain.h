#pragma once

#include "model/ProgramState.h"
#include "ui/Services.h"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QGroupBox;

namespace pagesmith::ui {

class PageListView;
class PaletteIcon;

// Gives the current working directory, where the first preview of a run is written.
using WorkingDirectory = std::function<std::string()>;

// The main window: the palette, the Home Page list, the property panel area and the commands.
class frmMain : public QWidget {
    Q_OBJECT

public:
    // The outer size the window is centred with.
    static constexpr int WidthTwips = 9585;
    static constexpr int HeightTwips = 6375;

    // Builds the window, still hidden, and runs its load: centred on the screen, the document
    // settings at their defaults, the browser location read.
    frmMain(ProgramState& state, const Services& services, WorkingDirectory workingDirectory);

    QGroupBox& frame4() const { return *m_frame4; }
    PageListView& treeView2() const { return *m_treeView2; }
    PaletteIcon& paletteIcon(ElementKind kind) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTitleFrame();
    void buildPalette();
    void buildCommandButtons();
    void buildHomePage();
    void buildPanelArea();
    void load();

    void generateDocument();
    void previewDocument();

    ProgramState& m_state;
    Services m_services;
    WorkingDirectory m_workingDirectory;
    std::array<PaletteIcon*, ElementKindCount> m_paletteIcons{};
    PageListView* m_treeView2 = nullptr;
    QGroupBox* m_frame4 = nullptr;
};

} // namespace pagesmith::ui
