/*
 * Feeds picture paths and page folders through SourceOfPicture and compares the source and the
 * outside flag it gives, then checks PictureFolder and the two message texts on fixed input.
 * initTestCase runs first and builds real folders and links in a temporary directory, since some
 * rows depend on how links resolve; the pictures themselves are not created. source_data names
 * paths relative to that directory, and source() puts the real root in front of them and into the
 * expected text.
 */
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "html/PictureSource.h"

#include <QTest>

#include <filesystem>
#include <string>

using namespace pagesmith;

// The source a dropped picture gets: its path from the page's folder when it lies within it,
// else its file: URL, and always in characters a URL holds as they stand.
class TestPictureSource : public QObject {
    Q_OBJECT

    static constexpr std::string_view RootMark = "{root}";
    QTemporaryDir m_dir;
    std::string m_root;

    // Joins with a slash and tidies nothing, so "site/" keeps its trailing slash and
    // "site/img/../a.png" its dots when they reach the code under test.
    std::string at(const std::string& relative) const { return m_root + "/" + relative; }

private slots:
    // site/ holds the page; elsewhere/ is outside it; the links lead into and out of it.
    void initTestCase() {
        // Checked before the path is used: an invalid QTemporaryDir has an empty path, and at()
        // would then name folders in the root of the file system.
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path().toStdString();
        namespace fs = std::filesystem;
        fs::create_directories(at("site/img"));
        fs::create_directories(at("elsewhere"));
        // The target comes first and the link second. The folders must exist by now, as two of the
        // links are made inside them.
        fs::create_directory_symlink(at("site/img"), at("elsewhere/to-img"));
        fs::create_directory_symlink(at("site"), at("site-link"));
        fs::create_directory_symlink(at("elsewhere"), at("site/out"));
    }

    void source_data() {
        QTest::addColumn<std::string>("picture"); // below the test's folder
        QTest::addColumn<std::string>("folder");  // below it too; "-": no folder known
        QTest::addColumn<std::string>("source");  // {root}: the test's folder
        QTest::addColumn<bool>("outside");

        QTest::newRow("beside the page")
            << std::string("site/a.png") << std::string("site") << std::string("a.png") << false;
        QTest::newRow("folder given with a slash")
            << std::string("site/a.png") << std::string("site/") << std::string("a.png") << false;
        QTest::newRow("nested") << std::string("site/img/b.jpg") << std::string("site")
                                << std::string("img/b.jpg") << false;
        QTest::newRow("path with dots") << std::string("site/img/../a.png") << std::string("site")
                                        << std::string("a.png") << false;
        QTest::newRow("outside") << std::string("elsewhere/c.gif") << std::string("site")
                                 << std::string("file://{root}/elsewhere/c.gif") << true;
        // site2 starts with the letters of site, so comparing paths as plain text would put d.png
        // inside; the match has to end at a folder boundary.
        QTest::newRow("a folder whose name begins alike")
            << std::string("site2/d.png") << std::string("site")
            << std::string("file://{root}/site2/d.png") << true;
        QTest::newRow("the folder above") << std::string("e.png") << std::string("site")
                                          << std::string("file://{root}/e.png") << true;
        QTest::newRow("no folder known yet") << std::string("site/a.png") << std::string("-")
                                             << std::string("file://{root}/site/a.png") << true;
        QTest::newRow("spaces") << std::string("site/my holiday/sea view.png")
                                << std::string("site") << std::string("my%20holiday/sea%20view.png")
                                << false;
        QTest::newRow("hash and percent") << std::string("site/#1 100%.png") << std::string("site")
                                          << std::string("%231%20100%25.png") << false;
        // A colon in the first part of a relative URL can be read as the end of a scheme, so it
        // becomes %3A; the ampersand, question mark and quote become %26, %3F and %22.
        QTest::newRow("characters HTML or a scheme would read")
            << std::string("site/a&b:c?d\"e.png") << std::string("site")
            << std::string("a%26b%3Ac%3Fd%22e.png") << false;
        QTest::newRow("characters a path keeps")
            << std::string("site/it's(1)+2,3;x=y@z~_-.png") << std::string("site")
            << std::string("it's(1)+2,3;x=y@z~_-.png") << false;
        // Escaping goes byte by byte over UTF-8: the two bytes C3 A9 give %C3%A9, and the three of
        // the last letter give %E4%BD%A0.
        QTest::newRow("non-ASCII letters")
            << std::string("site/caf\xC3\xA9 \xE4\xBD\xA0.png") << std::string("site")
            << std::string("caf%C3%A9%20%E4%BD%A0.png") << false;
        QTest::newRow("outside, with a space")
            << std::string("elsewhere/my pic.png") << std::string("site")
            << std::string("file://{root}/elsewhere/my%20pic.png") << true;
        QTest::newRow("reached through a link into the folder")
            << std::string("elsewhere/to-img/f.png") << std::string("site")
            << std::string("img/f.png") << false;
        QTest::newRow("folder given by a link")
            << std::string("site/img/g.png") << std::string("site-link") << std::string("img/g.png")
            << false;
        QTest::newRow("picture and folder both by the link")
            << std::string("site-link/h.png") << std::string("site-link") << std::string("h.png")
            << false;
        // Here the resolved file is in elsewhere, yet the path as spelled lies in site and counts
        // as inside. With to-img above it is the other way round: spelled outside, resolved
        // inside. So either reading is enough.
        QTest::newRow("link in the folder leading out")
            << std::string("site/out/i.png") << std::string("site") << std::string("out/i.png")
            << false;
    }

    void source() {
        QFETCH(std::string, picture);
        QFETCH(std::string, folder);
        QFETCH(std::string, source);
        QFETCH(bool, outside);
        if (const std::size_t mark = source.find(RootMark); mark != std::string::npos) {
            source.replace(mark, RootMark.size(), m_root);
        }
        // The dash is turned into an empty string before at() sees it: at("") would give the root
        // with a slash, which is a folder and not the lack of one.
        const PictureSource found =
            SourceOfPicture(at(picture), folder == "-" ? std::string() : at(folder));
        QCOMPARE(found.source, source);
        QCOMPARE(found.outside, outside);
    }

    // The page's own folder once it has a file, else the working folder.
    void pictureFolder() {
        QCOMPARE(PictureFolder("/home/a/site/index.htm", "/work"), std::string("/home/a/site"));
        QCOMPARE(PictureFolder("", "/work"), std::string("/work"));
        QCOMPARE(PictureFolder("", ""), std::string());
        // The folder of a file directly under the root keeps its slash; cutting at the last slash
        // alone would leave an empty string, which stands for no folder.
        QCOMPARE(PictureFolder("/index.htm", "/work"), std::string("/"));
    }

    void messages() {
        // For one picture the message quotes its name without the path; for three it opens with
        // the number.
        const std::string one = OutsidePicturesMessage(1, "/x/y/sea.png", "/home/a/site");
        QVERIFY(one.find("\"sea.png\"") != std::string::npos);
        QVERIFY(one.find("\"/home/a/site\"") != std::string::npos);
        QVERIFY(one.find("only on this computer") != std::string::npos);
        QVERIFY(OutsidePicturesMessage(3, "/x/y/sea.png", "/s").starts_with("3 pictures"));
        QCOMPARE(LeftOutMessage(1),
                 std::string("A page holds at most 100 elements: 1 of the dropped items was left "
                             "out."));
        QCOMPARE(LeftOutMessage(7),
                 std::string("A page holds at most 100 elements: 7 of the dropped items were left "
                             "out."));
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestPictureSource)
#include "test_picture_source.moc"
