#include "livepreview/WebEnginePreview.h"

#include "livepreview/PageScheme.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <optional>
#include <unistd.h>
#include <utility>

// Exported by Qt's GUI library, which sets the shared context this way itself.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace pagesmith::livepreview {

namespace {

// The context the engine's drawing shares with the windows. Qt makes it before the application
// starts only when asked to, and then every run of the program would load the GL libraries,
// preview or not; made here, only a run that opens the preview does. Qt's own windows draw without
// GL, so none was made before it. Where no GL context can be made (no display) the engine draws in
// software.
void shareContextsForEngine() {
    if (QOpenGLContext::globalShareContext() != nullptr) {
        return;
    }
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Chromium's sandbox cannot run as root (as test machines run): it is left off there, and only
// there.
void startEngineOnce() {
    static const bool started = [] {
        if (geteuid() == 0) {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        }
        shareContextsForEngine();
        RegisterPageScheme();
        return true;
    }();
    (void)started;
}

// Nothing but the page's own scheme is fetched: no address on the network, no other file.
class OnlyThePage : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        info.block(info.requestUrl().scheme() != QLatin1String(PageSchemeName));
    }
};

// Shows the document it is given and stays on it: a clicked link is handed on, every other
// navigation is refused.
class DocumentPage : public QWebEnginePage {
public:
    DocumentPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> linkClicked,
                 QObject* parent)
        : QWebEnginePage(profile, parent), m_linkClicked(std::move(linkClicked)) {}

    void showDocument(const QUrl& address) {
        m_address = address;
        load(address);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeLinkClicked) {
            m_linkClicked(url);
            return false;
        }
        return isMainFrame ? url == m_address : url.scheme() == QLatin1String(PageSchemeName);
    }

private:
    std::function<void(const QUrl&)> m_linkClicked;
    QUrl m_address;
};

void restrict(QWebEngineSettings& settings) {
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // What a browser assumes of a file that names no charset, as the written file does not.
    settings.setDefaultTextEncoding(QStringLiteral("windows-1252"));
}

class WebView : public ui::PreviewView {
public:
    WebView(std::function<void(const QUrl&)> linkClicked, QWidget* parent)
        : m_profile(new QWebEngineProfile), m_scheme(new PageScheme(m_profile.get())),
          m_view(new QWebEngineView(parent)) {
        m_profile->installUrlSchemeHandler(PageSchemeName, m_scheme);
        m_profile->setUrlRequestInterceptor(new OnlyThePage(m_profile.get()));
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_page = new DocumentPage(m_profile.get(), std::move(linkClicked), m_view);
        restrict(*m_page->settings());
        m_view->setPage(m_page);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view,
                         [this](bool ok) { loaded(ok); });
    }

    // The page goes before its profile.
    ~WebView() override { delete m_view.data(); }
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    QWidget& widget() override { return *m_view; }

    void show(QByteArray document, const QString& folder, const QString& name) override {
        if (!m_loading) {
            m_scroll = m_page->scrollPosition();
        }
        m_loading = true;
        m_scheme->setPage(std::move(document), folder, name);
        QUrl address;
        address.setScheme(QLatin1String(PageSchemeName));
        address.setPath(QLatin1Char('/') + name);
        m_page->showDocument(address);
    }

private:
    // The one script of ours: the new document is scrolled to where the last one was. It runs
    // in a world of its own, unseen by the page's scripts.
    void loaded(bool ok) {
        m_loading = false;
        if (ok && !m_scroll.isNull()) {
            m_page->runJavaScript(
                QStringLiteral("window.scrollTo(%1, %2)").arg(m_scroll.x()).arg(m_scroll.y()),
                QWebEngineScript::ApplicationWorld);
        }
    }

    std::unique_ptr<QWebEngineProfile> m_profile;
    PageScheme* m_scheme;
    QPointer<QWebEngineView> m_view;
    DocumentPage* m_page = nullptr;
    QPointF m_scroll;
    bool m_loading = false;
};

} // namespace

std::unique_ptr<ui::PreviewView>
WebEnginePreview::createView(std::function<void(const QUrl&)> linkClicked, QWidget* parent) {
    startEngineOnce();
    return std::make_unique<WebView>(std::move(linkClicked), parent);
}

} // namespace pagesmith::livepreview
