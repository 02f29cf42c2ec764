// The application's title comes from the executable's name: folder and extension dropped, every
// letter after the first in lower case. Each case builds its own application object in turn.
#include "tests/support/platform_fixture.h"

#include <QTest>

#include <string>

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromTheProgramName_data() {
        QTest::addColumn<QString>("argv0");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain lower-case name") << "tagwender" << "Tagwender";
        QTest::newRow("folder, upper case and extension") << "/usr/bin/TAGWENDER.EXE" << "Tagwender";
        QTest::newRow("relative folder") << "./build/tagwender" << "Tagwender";
        QTest::newRow("Windows folder") << "C:\\PROGRAMS\\TAGWENDER.EXE" << "Tagwender";
        QTest::newRow("only the last extension goes") << "tag.wender.exe" << "Tag.wender";
    }

    void titleFromTheProgramName() {
        QFETCH(QString, argv0);
        QFETCH(QString, title);
        std::string name = argv0.toStdString();
        char* argv[] = {name.data(), nullptr};
        platform::TApplication application(1, argv);
        QCOMPARE(QString::fromStdString(application.Title()), title);
        // The program sets no title of its own, so windows show their captions alone.
        QCOMPARE(QGuiApplication::applicationDisplayName(), title);
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TitleTest tests;
    return testing_support::RunTests(argc, argv, tests);
}

#include "platform_title_test.moc"
