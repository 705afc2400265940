#pragma once

#include "ui/PreviewEngine.h"

#include <QObject>

namespace pagesmith::livepreview {

// The live preview's engine: Qt WebEngine, in a plugin of its own so that only a program that
// opens the preview loads it.
class WebEnginePreview : public QObject, public ui::PreviewEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PAGESMITH_PREVIEW_ENGINE_IID)
    Q_INTERFACES(pagesmith::ui::PreviewEngine)

public:
    std::unique_ptr<ui::PreviewView> createView(std::function<void(const QUrl&)> linkClicked,
                                                QWidget* parent) override;
};

} // namespace pagesmith::livepreview
