#pragma once

#include "model/PageStep.h"
#include "model/ProgramState.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;

namespace pagesmith::ui {

class PageHistory;
class PropertyPanels;

// The commands of the Home Page list (TreeView2). Each changes the element list and the list's
// nodes together, so that node i always shows the text and icon of element i, and ends with the
// node of Current selected (none while Current is 0). What a command changes is a step of the
// page's history.
//
// Made over the list, it also listens to it: a mouse click in the list and a selection moved with
// the keyboard run Select, the Delete key runs DeleteItem. The drop and the buttons are connected
// by the window that owns them.
class HomePageCommands : public QObject {
    Q_OBJECT
public:
    HomePageCommands(QListWidget& list, ProgramState& state, PropertyPanels& panels,
                     PageHistory& history, QObject* parent = nullptr);

public slots:
    // A palette icon dropped on the list: a new element of the kind after the selected one.
    // Refused on a full page.
    void Insert(pagesmith::ElementKind kind);
    // Elements brought in by a drop or a paste, after the selected one, as one step; as many as
    // the page has room for.
    void insertRecords(std::vector<pagesmith::ElementRecord> records);
    void MoveUp();
    void MoveDown();
    void DeleteItem();
    // The element of the selected node becomes the current one, shown in its panel.
    void Select();
    // After undo or redo: the nodes show the page, the node of Current is selected and the
    // panel of Current (or the hint panel) is on top.
    void showRestoredPage(bool hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int16_t selectedPosition() const;
    bool isMissingSelection(std::int16_t position) const;
    void insertWith(const std::function<std::optional<PageStep>(std::int16_t)>& makeStep);
    void showNodes();
    void selectCurrentNode();
    void showRearrangedList();
    void onSelectionChanged();
    void record(std::optional<PageStep> step, bool hintBefore);

    QListWidget& m_list;
    // Kept from the start: while the list is destroyed its viewport still sends events here, and
    // asking the half-destroyed list for it then is undefined.
    const QPointer<QWidget> m_viewport;
    ProgramState& m_state;
    PropertyPanels& m_panels;
    PageHistory& m_history;
    std::array<QIcon, ElementKindCount> m_icons; // by ElementKind
    // The commands' own changes of the nodes and the selection are no user selection.
    bool m_changingList = false;
    // A mouse click selects on the press but runs Select on the release.
    bool m_mouseDown = false;
};

} // namespace pagesmith::ui
