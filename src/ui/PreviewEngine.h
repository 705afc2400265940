#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

namespace pagesmith::ui {

// A view that draws a page as a web browser does. It is no browser: it shows the document it is
// given and the files of one folder, reaches nothing else, and never leaves the document; a
// clicked link is handed to whoever made the view.
class PreviewView {
public:
    virtual ~PreviewView() = default;
    virtual QWidget& widget() = 0;
    // Shows the document's bytes as a file named name in folder would show, pictures and relative
    // links resolved there, keeping the place the view was scrolled to.
    virtual void show(QByteArray document, const QString& folder, const QString& name) = 0;
};

// The engine behind the views, loaded from a plugin the first time a view is needed, so that a
// program that never shows one never loads it.
class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;
    // The view, a child of parent; linkClicked is given the address of every link clicked in it.
    virtual std::unique_ptr<PreviewView> createView(std::function<void(const QUrl&)> linkClicked,
                                                    QWidget* parent) = 0;
};

} // namespace pagesmith::ui

#define PAGESMITH_PREVIEW_ENGINE_IID "com.corvane.Pagesmith.PreviewEngine/1"
Q_DECLARE_INTERFACE(pagesmith::ui::PreviewEngine, PAGESMITH_PREVIEW_ENGINE_IID)
