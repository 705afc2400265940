#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace pagesmith::livepreview {

// The address scheme the preview's documents are served under: "pagesmith-page:/NAME" is the
// document, any other path a file of the page's folder.
inline constexpr char PageSchemeName[] = "pagesmith-page";

// Registers the scheme with the engine; before the engine starts, once.
void RegisterPageScheme();

// Serves the document and the files of its folder, and refuses everything else: a path that
// leads out of the folder (through "..", or a link to elsewhere) is denied.
class PageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void setPage(QByteArray document, QString folder, QString name);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    void serveFile(QWebEngineUrlRequestJob& job, const QString& path) const;

    QByteArray m_document;
    QString m_folder;
    QString m_name;
};

} // namespace pagesmith::livepreview
