/*
 * Shows open and save dialogs that remember the last file and filter. The constructor turns the
 * filter list into Qt's form; ask sets up a new QFileDialog from the remembered values and stores
 * the new ones once it is accepted, so cancelling changes nothing. preselect fills the same values
 * from outside. Choice counts filter types from 1, the list of filters from 0.
 */
#include "platform/qt/QtFileDialog.h"

#include "platform/qt/DialogParent.h"

#include <QFile>
#include <QFileDialog>

namespace pagesmith {

namespace {

QString qtNameFilter(const QString& description, const QString& pattern) {
    const QString bracketed = QStringLiteral("(%1)").arg(pattern);
    // With the pattern *.exe, "Executable Files" becomes "Executable Files (*.exe)", and a
    // description that ends so already is not given a second pair of brackets.
    if (pattern.isEmpty() || description.endsWith(bracketed)) {
        return description;
    }
    return description + QLatin1Char(' ') + bracketed;
}

void setUpDialog(QFileDialog& dialog, QtFileDialog::Mode mode) {
    const bool saving = mode == QtFileDialog::Mode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
}

} // namespace

QStringList QtNameFilters(const QString& filterList) {
    const QStringList parts = filterList.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs: "A|*.a|B" gives "A (*.a)" here, and the odd B is added alone
    // below. A closing bar leaves an empty odd part, which is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(qtNameFilter(parts[i], parts[i + 1]));
    }
    if (parts.size() % 2 == 1 && !parts.back().isEmpty()) {
        filters.append(parts.back());
    }
    return filters;
}

QtFileDialog::QtFileDialog(Mode mode, const QString& filterList, const QString& defaultExtension)
    : m_mode(mode), m_nameFilters(QtNameFilters(filterList)),
      m_defaultSuffix(defaultExtension.startsWith(QLatin1Char('.')) ? defaultExtension.mid(1)
                                                                    : defaultExtension) {}

std::optional<FileDialog::Choice> QtFileDialog::ask() {
    QFileDialog dialog(DialogParent());
    setUpDialog(dialog, m_mode);
    dialog.setNameFilters(m_nameFilters);
    dialog.setDefaultSuffix(m_defaultSuffix);
    if (!m_lastNameFilter.isEmpty()) {
        dialog.selectNameFilter(m_lastNameFilter);
    }
    if (!m_lastFile.isEmpty()) {
        dialog.selectFile(m_lastFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }

    const QString chosen = dialog.selectedFiles().constFirst();
    // Encoding only a changed name keeps the bytes that preselect stored, which the QString may be
    // unable to give back.
    if (chosen != m_lastFile) {
        m_lastFile = chosen;
        m_lastPath = QFile::encodeName(chosen).toStdString();
    }
    m_lastNameFilter = dialog.selectedNameFilter();
    const auto type = m_nameFilters.indexOf(m_lastNameFilter);
    // The second filter has index 1 and gives type 2; a filter not found in the list has index -1
    // and counts as type 1.
    return Choice{m_lastPath, type < 0 ? 1 : static_cast<int>(type) + 1};
}

void QtFileDialog::preselect(const Choice& choice) {
    m_lastPath = choice.path;
    m_lastFile = QFile::decodeName(QByteArray::fromStdString(choice.path));
    // A type out of range, such as 0, gives an empty string here, and ask then selects no filter.
    m_lastNameFilter = m_nameFilters.value(choice.type - 1);
}

std::unique_ptr<QtFileDialog> MakeBrowserProgramDialog() {
    const QString executables = QStringLiteral("Executable Files (*.exe)|*.exe");
#ifdef Q_OS_WIN
    return std::make_unique<QtFileDialog>(QtFileDialog::Mode::Open, executables,
                                          QStringLiteral(".exe"));
#else
    return std::make_unique<QtFileDialog>(
        QtFileDialog::Mode::Open, QStringLiteral("All Files (*)|*|") + executables, QString());
#endif
}

} // namespace pagesmith
