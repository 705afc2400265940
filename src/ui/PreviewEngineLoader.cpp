#include "ui/PreviewEngineLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace pagesmith::ui {

namespace {

constexpr const char* PluginName = "pagesmith_live_preview";

// Where the plugin is looked for, the first first: beside the program (a build), the program's
// library folder (an installed program), then Qt's plugin paths.
QStringList pluginCandidates() {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(PluginName));
    return {program.filePath(file),
            program.filePath(QStringLiteral(PAGESMITH_PLUGIN_FOLDER "/") + file),
            QLatin1String(PluginName)};
}

PreviewEngine* tryLoad(QStringList& reasons) {
    for (const QString& candidate : pluginCandidates()) {
        // Never unloaded: the engine's threads live until the program ends.
        auto* loader = new QPluginLoader(candidate, QCoreApplication::instance());
        if (auto* engine = qobject_cast<PreviewEngine*>(loader->instance())) {
            return engine;
        }
        reasons.append(loader->errorString());
        delete loader;
    }
    return nullptr;
}

} // namespace

PreviewEngine* LoadPreviewEngine(QString& failure) {
    // A failure is not kept: the package may be installed meanwhile.
    static PreviewEngine* engine = nullptr;
    QStringList reasons;
    if (engine == nullptr) {
        engine = tryLoad(reasons);
    }
    if (engine == nullptr) {
        failure = QStringLiteral("The live preview needs Qt WebEngine, which could not be loaded. "
                                 "Install the package libqt6webenginewidgets6 and open the live "
                                 "preview again.\n\n") +
                  reasons.join(QLatin1Char('\n'));
    }
    return engine;
}

} // namespace pagesmith::ui
