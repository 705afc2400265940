# Qt's headers are most of what each window, window test and core test compiles. Each library
# below makes one precompiled header of them, which the programs that link it reuse
# (REUSE_FROM). The header holds Qt's and the standard library's headers only, so the lint, which
# reads each source without it, still finds a missing include.
set(PAGESMITH_CORE_QT_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <string> <string_view> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QObject> <QString> <QStringList> <QTemporaryDir>)
set(PAGESMITH_WIDGETS_PCH_HEADERS
    ${PAGESMITH_CORE_QT_PCH_HEADERS} <QApplication> <QCheckBox> <QComboBox> <QGroupBox>
    <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPushButton> <QTimer> <QWidget>)
