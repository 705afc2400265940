/*
 * Plays the life of recovery files, mostly within one process. A RecoveryFile object stands for a
 * running program and the end of its scope for that program's end; ClaimLeftPage then acts as the
 * next start and takes what was left, together with its lock. A claimed page is read, discarded,
 * set aside or handed to another RecoveryFile. One test forks a real process and kills it, since a
 * scope cannot show an end without destructors. The last two tests need no folder: they check the
 * fingerprint and the sharing of records.
 */
#include "TestMain.h"
#include "model/ElementKinds.h"
#include "settings/RecoveryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace pagesmith;

namespace {

// The recovery folder of a test: made by the first write, as in a person's home.
struct StateFolder {
    QTemporaryDir home;
    std::string folder = home.filePath(QStringLiteral("state/pagesmith")).toStdString();

    QStringList files() const {
        return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
    }
};

std::string fileText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

// The optional must hold a page, as it is dereferenced without a check. A failed read gives its
// reason in brackets, so a comparison shows why. The page is only borrowed, so its lock stays
// held.
std::string textOf(const std::optional<LeftPage>& page) {
    const LeftPageText text = ReadLeftPage(*page);
    return text.status.ok() ? text.text : "(" + text.status.reason + ")";
}

} // namespace

class RecoveryFileTest : public QObject {
    Q_OBJECT

private slots:
    void folderFollowsTheEnvironment_data();
    void folderFollowsTheEnvironment();
    void aRunningProgramsFileIsNeverTaken();
    void aKilledProgramsFileIsLeftForTheNextStart();
    void discardedFileLeavesNothingBehind();
    void unreadableFileIsSetAsideOnce();
    void adoptedFileIsTheProgramsOwn();
    void folderThatCannotBeMadeIsReported();
    void fingerprintSeesThePageOnly();
    void unchangedRecordsAreShared();
};

void RecoveryFileTest::folderFollowsTheEnvironment_data() {
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("folder");
    QTest::newRow("XDG_STATE_HOME") << QByteArray("/s") << QByteArray("/h") << "/s/pagesmith";
    QTest::newRow("HOME alone") << QByteArray() << QByteArray("/h") << "/h/.local/state/pagesmith";
    QTest::newRow("relative XDG_STATE_HOME is ignored")
        << QByteArray("state") << QByteArray("/h") << "/h/.local/state/pagesmith";
    QTest::newRow("neither") << QByteArray() << QByteArray() << "";
    QTest::newRow("relative HOME") << QByteArray() << QByteArray("h") << "";
}

void RecoveryFileTest::folderFollowsTheEnvironment() {
    QFETCH(QByteArray, stateHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);
    // An unset variable is a null pointer, as from getenv. constData() of a null QByteArray points
    // to an empty string instead, which would be a variable that is set but empty.
    const auto valueOf = [](const QByteArray& value) {
        return value.isNull() ? nullptr : value.constData();
    };
    QCOMPARE(QString::fromStdString(RecoveryFolder(valueOf(stateHome), valueOf(home))), folder);
}

// Two programs at once each have a file of their own, and neither's can be taken while it runs;
// once they have ended, each of the next two starts takes one, the newest first.
void RecoveryFileTest::aRunningProgramsFileIsNeverTaken() {
    StateFolder state;
    std::string firstPath;
    std::string secondPath;
    {
        RecoveryFile first(state.folder);
        RecoveryFile second(state.folder);
        QVERIFY(first.write("first").ok());
        QVERIFY(second.write("second").ok());
        firstPath = first.path();
        secondPath = second.path();
        QVERIFY(firstPath != secondPath);
        // In Qt's permission flags 0x0077 covers group and others, so the folder is open to its
        // owner alone.
        QCOMPARE(QFileInfo(QString::fromStdString(state.folder)).permissions() & 0x0077, 0);
        QVERIFY(!ClaimLeftPage(state.folder));
        QVERIFY(second.write("second, later").ok());
        QCOMPARE(fileText(secondPath), std::string("second, later"));
    }
    QCOMPARE(state.files().filter(".lock").size(), 0);

    // Both claims are kept alive: each holds its lock, and that is why the third call finds
    // nothing.
    std::optional<LeftPage> taken = ClaimLeftPage(state.folder);
    QVERIFY(taken);
    std::optional<LeftPage> takenToo = ClaimLeftPage(state.folder);
    QVERIFY(takenToo);
    QVERIFY(!ClaimLeftPage(state.folder));
    QCOMPARE(QSet<std::string>({taken->lock.pageFile(), takenToo->lock.pageFile()}),
             QSet<std::string>({firstPath, secondPath}));
    // Two writes close together can get the same time, so equal times pass and the text check
    // accepts either order.
    QVERIFY(taken->savedAt >= takenToo->savedAt);
    const std::string both = textOf(taken) + "|" + textOf(takenToo);
    QVERIFY2(both == "first|second, later" || both == "second, later|first", both.c_str());
}

// The lock goes with the process, however it ends.
void RecoveryFileTest::aKilledProgramsFileIsLeftForTheNextStart() {
    StateFolder state;
    int written[2];
    QCOMPARE(::pipe(written), 0);
    const pid_t program = ::fork();
    QVERIFY(program >= 0);
    // The child holds its lock and sleeps in pause() until it is killed. It uses no QTest checks
    // and has _exit at its end, so it does not run the rest of the tests a second time.
    if (program == 0) {
        RecoveryFile own(state.folder);
        const char done = own.write("the page").ok() ? 'y' : 'n';
        static_cast<void>(::write(written[1], &done, 1) == 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    // Waits until the child has written its page; claiming earlier could find no file at all and
    // prove nothing.
    QCOMPARE(::read(written[0], &done, 1), ssize_t{1});
    ::close(written[0]);
    ::close(written[1]);
    QCOMPARE(done, 'y');
    QVERIFY(!ClaimLeftPage(state.folder));

    QCOMPARE(::kill(program, SIGKILL), 0);
    int status = 0;
    // kill() only sends the signal. Waiting for the end makes sure the system has let go of the
    // child's lock before the claim.
    QCOMPARE(::waitpid(program, &status, 0), program);
    const std::optional<LeftPage> left = ClaimLeftPage(state.folder);
    QVERIFY(left);
    QCOMPARE(textOf(left), std::string("the page"));
}

void RecoveryFileTest::discardedFileLeavesNothingBehind() {
    StateFolder state;
    {
        RecoveryFile own(state.folder);
        QVERIFY(own.discard().ok());
        QVERIFY(own.write("page").ok());
        // The page and its lock. Discarding takes the page away at once; the lock file has to be
        // gone when the object ends.
        QCOMPARE(state.files().size(), 2);
        QVERIFY(own.discard().ok());
        QCOMPARE(state.files().filter(".json").size(), 0);
    }
    QCOMPARE(state.files(), QStringList());
    {
        RecoveryFile own(state.folder);
        QVERIFY(own.write("page").ok());
    }
    std::optional<LeftPage> left = ClaimLeftPage(state.folder);
    QVERIFY(left);
    DiscardLeftPage(std::move(*left));
    QCOMPARE(state.files(), QStringList());
}

// Set aside under a name no start offers, never over one set aside before.
void RecoveryFileTest::unreadableFileIsSetAsideOnce() {
    StateFolder state;
    std::string pageFile;
    {
        RecoveryFile own(state.folder);
        QVERIFY(own.write("damaged").ok());
        pageFile = own.path();
    }
    std::optional<LeftPage> left = ClaimLeftPage(state.folder);
    QVERIFY(left);
    QCOMPARE(SetAsideLeftPage(std::move(*left)), pageFile + ".unreadable");
    QVERIFY(!ClaimLeftPage(state.folder));

    // The same name again, written by hand with no RecoveryFile and so no lock: it is offered all
    // the same, and its first name for setting aside is taken, which leads to the suffix -2.
    QFile again(QString::fromStdString(pageFile));
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.write("damaged again");
    again.close();
    left = ClaimLeftPage(state.folder);
    QVERIFY(left);
    QCOMPARE(SetAsideLeftPage(std::move(*left)), pageFile + ".unreadable-2");
    QCOMPARE(fileText(pageFile + ".unreadable"), std::string("damaged"));
    QCOMPARE(fileText(pageFile + ".unreadable-2"), std::string("damaged again"));
    QVERIFY(!ClaimLeftPage(state.folder));
}

void RecoveryFileTest::adoptedFileIsTheProgramsOwn() {
    StateFolder state;
    {
        RecoveryFile lost(state.folder);
        QVERIFY(lost.write("lost page").ok());
    }
    std::string adoptedPath;
    {
        RecoveryFile own(state.folder);
        QVERIFY(own.write("own page").ok());
        const std::string ownPath = own.path();
        std::optional<LeftPage> left = ClaimLeftPage(state.folder);
        QVERIFY(left);
        adoptedPath = left->lock.pageFile();
        // From here own holds the claimed lock: it gives up its former file, writes to the adopted
        // path, and keeps others from claiming it.
        own.adopt(std::move(left->lock));
        QCOMPARE(own.path(), adoptedPath);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(ownPath)));
        QVERIFY(!ClaimLeftPage(state.folder));
        QVERIFY(own.write("restored page").ok());
    }
    const std::optional<LeftPage> left = ClaimLeftPage(state.folder);
    QVERIFY(left);
    QCOMPARE(left->lock.pageFile(), adoptedPath);
    QCOMPARE(textOf(left), std::string("restored page"));
}

void RecoveryFileTest::folderThatCannotBeMadeIsReported() {
    QTemporaryDir home;
    // A plain file where a folder is needed stops the making of folders for every user, which
    // permissions would not do for root.
    const QString blocker = home.filePath("state");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    RecoveryFile own((blocker + "/pagesmith").toStdString());
    const Outcome written = own.write("page");
    QVERIFY(!written.ok());
    QVERIFY2(written.reason.find("Not a directory") != std::string::npos, written.reason.c_str());
    QVERIFY(!RecoveryFile(std::string()).write("page").ok());
}

void RecoveryFileTest::fingerprintSeesThePageOnly() {
    SavedPage page;
    page.Elements.InsertElementAfter(0, ElementKind::Paragraph);
    page.Elements.Items[1].*kind::Paragraph::Text = "Text";
    const auto fingerprintOf = [](const SavedPage& kept) { return PageFingerprint(ViewOf(kept)); };
    const std::uint64_t fingerprint = fingerprintOf(page);

    // None of this belongs to the page: the current element, slot 0, slots past Count, which is 1
    // here, and where the page is stored.
    SavedPage elsewhere = page;
    elsewhere.Elements.Current = 0;
    elsewhere.Elements.Items[0].*kind::Heading::Text = "slot zero";
    elsewhere.Elements.Items[2].*kind::Heading::Text = "past the last element";
    elsewhere.PagePath = "/a/b.htm";
    QCOMPARE(fingerprintOf(elsewhere), fingerprint);

    const std::function<void(SavedPage&)> changes[] = {
        // A slot no paragraph field shows.
        [](SavedPage& changed) { changed.Elements.Items[1].*ValueSlots.back() = "x"; },
        [](SavedPage& changed) { changed.Elements.Items[1].Kind = ElementKind::Heading; },
        // A text moved from one slot to the next (the colour's) is another page.
        [](SavedPage& changed) {
            (changed.Elements.Items[1].*kind::Paragraph::Text).clear();
            // Slots joined without a mark between them would read "Text" both times, so the
            // fingerprint has to tell where each one ends.
            changed.Elements.Items[1].*kind::Paragraph::ColorHex = "Text";
        },
        [](SavedPage& changed) { changed.Elements.InsertElementAfter(1, ElementKind::Heading); },
        [](SavedPage& changed) { changed.Settings.Title = "T"; },
        [](SavedPage& changed) { changed.Settings.TextColor = 1; },
    };
    for (const auto& change : changes) {
        SavedPage changed = page;
        change(changed);
        QVERIFY(fingerprintOf(changed) != fingerprint);
    }
}

// Only what changed is copied: records as they were, also one place up or down, are shared.
void RecoveryFileTest::unchangedRecordsAreShared() {
    ElementList list;
    for (const char* text : {"a", "b", "c"}) {
        list.InsertElementAfter(list.Count, ElementKind::Paragraph);
        list.Items[static_cast<std::size_t>(list.Count)].*kind::Paragraph::Text = text;
    }
    // There is nothing to share with yet. Slot 0 is kept like the rest, so three elements give
    // four entries.
    const SharedRecords first = ShareRecords(list, {});
    QCOMPARE(first.size(), std::size_t{4});
    for (std::size_t index = 0; index < first.size(); ++index) {
        QVERIFY(*first[index] == list.Items[index]);
    }

    // The list goes from 0, a, b, c to 0, Table, a, B, c. So a moves from 1 to 2 and c from 3 to
    // 4, and both keep their objects; the changed b gets a new one at 3.
    list.Items[2].*kind::Paragraph::Text = "B";
    list.InsertElementAfter(0, ElementKind::Table);
    const SharedRecords second = ShareRecords(list, first);
    QCOMPARE(second.size(), std::size_t{5});
    // Compares the pointers and not what they point to: equal texts in a new copy would fail here.
    QCOMPARE(second[0], first[0]);
    QCOMPARE(second[2], first[1]);
    QVERIFY(second[3] != first[2]);
    QCOMPARE((*second[3]).*kind::Paragraph::Text, std::string("B"));
    QCOMPARE(second[4], first[3]);
    for (std::size_t index = 0; index < second.size(); ++index) {
        QVERIFY(*second[index] == list.Items[index]);
    }
}

PAGESMITH_TEST_APPLESS_MAIN(RecoveryFileTest)
#include "test_recovery_file.moc"
