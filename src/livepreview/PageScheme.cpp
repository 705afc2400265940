/*
 * Answers the engine's GET requests for the preview's scheme, from the document held in memory or
 * from a file of the page's folder. What setPage last stored decides each reply, so it has to be
 * called before the load that asks for the page.
 */
#include "livepreview/PageScheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <utility>

namespace pagesmith::livepreview {

namespace {

// The file's path once links are followed, or "" when it is no regular file inside folder.
QString fileInside(const QString& folder, const QString& path) {
    // Both paths are compared in canonical form, with ".." and links resolved; a path that does
    // not exist comes back empty.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(root).filePath(path.mid(1)));
    const QString target = file.canonicalFilePath();
    if (root.isEmpty() || target.isEmpty() || !QFileInfo(target).isFile()) {
        return {};
    }
    // The closing slash keeps siblings out: with root /a/page, /a/page2/x starts with the root but
    // not with /a/page/.
    const QString within = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.startsWith(within) ? target : QString();
}

} // namespace

void RegisterPageScheme() {
    QWebEngineUrlScheme scheme(PageSchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void PageScheme::setPage(QByteArray document, QString folder, QString name) {
    m_document = std::move(document);
    m_folder = std::move(folder);
    m_name = std::move(name);
}

void PageScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = job->requestUrl().path();
    // Tested before the folder, so the document in memory wins over a file of the same name.
    if (path == QLatin1Char('/') + m_name) {
        // The document as the file would hold it: bytes of the code page, no charset given.
        auto* document = new QBuffer(job);
        document->setData(m_document);
        job->reply(QByteArrayLiteral("text/html"), document);
        return;
    }
    serveFile(*job, path);
}

void PageScheme::serveFile(QWebEngineUrlRequestJob& job, const QString& path) const {
    const QString found = fileInside(m_folder, path);
    if (found.isEmpty()) {
        job.fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // Owned by the job, because the engine still reads the device after reply() returns.
    auto* file = new QFile(found, &job);
    if (!file->open(QIODevice::ReadOnly)) {
        job.fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    job.reply(QMimeDatabase().mimeTypeForFile(found).name().toLatin1(), file);
}

} // namespace pagesmith::livepreview
