#include "application.h"

#include "fonts.h"
#include "window.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace kit {

int Application::s_endCount = 0;

namespace {

void installRussianTranslation(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    // Beside the program first (a Windows installation carries its own copy).
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))
        || translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The classic look; the colours stay the system's, so that the kit's
    // system colours (highlight, button face) follow the machine's theme.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows")))
        setStyle(style);
    setFont(defaultFont());
    installRussianTranslation(*this);
}

bool Application::launch(Window &startupWindow)
{
    const int endsBefore = s_endCount;
    startupWindow.show();
    return s_endCount == endsBefore;
}

int Application::start(Window &startupWindow)
{
    return launch(startupWindow) ? exec() : 0;
}

void Application::endProgram()
{
    ++s_endCount;
    closeAllWindows();
    quit();
}

} // namespace kit
