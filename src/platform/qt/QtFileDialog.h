#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace pagesmith {

// A file dialog that opens with the file name and type chosen last. The dialog itself is made
// anew at each showing, over the window that shows it.
class QtFileDialog : public FileDialog {
public:
    enum class Mode { Open, Save };

    // filterList: "Description|pattern|Description|pattern"; defaultExtension: ".txt", or
    // empty when nothing is added to a typed name.
    QtFileDialog(Mode mode, const QString& filterList, const QString& defaultExtension);

    std::optional<Choice> ask() override;
    void preselect(const Choice& choice) override;

private:
    Mode m_mode;
    QStringList m_nameFilters;
    QString m_defaultSuffix;
    QString m_lastFile;
    // m_lastFile's bytes: a preselected name that is not UTF-8 keeps them only here, and comes
    // back with them when it is chosen unchanged.
    std::string m_lastPath;
    QString m_lastNameFilter;
};

// "Description|pattern|..." as Qt name filters, "Description (pattern)" each; a description
// that already ends in its pattern in brackets stays as it is.
QStringList QtNameFilters(const QString& filterList);

// The dialog that asks for the web browser program. Where programs carry no ".exe" ending, all
// files are offered first and nothing is added to a typed name.
std::unique_ptr<QtFileDialog> MakeBrowserProgramDialog();

} // namespace pagesmith
