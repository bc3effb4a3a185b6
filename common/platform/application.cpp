// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "fingerlift.h"
#include "focusmark.h"
#include "fonts.h"
#include "linefocus.h"
#include "startuptrace.h"
#include "version.h"
#include "window.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include <memory>

namespace kit {

int Application::s_endCount = 0;

namespace {

void installRussianTranslation(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    // Built in first (the Windows build carries its own copy), then beside
    // the program, then the Qt installation's.
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QStringLiteral(":/translations"))
        || translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))
        || translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

// The classic style, with the kit's focus mark in place of the style's own
// dotted rectangle: on every control, the toolkit's dialogs' buttons too, it
// is the same mark, shown by the same rule (keyboardInUse).
class ClassicStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element != PE_FrameFocusRect)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (keyboardInUse())
            drawFocusMark(*painter, option->rect);
    }
};

// The system's style with its own focus rectangle, shown by the kit's rule:
// none while the mouse is used (a window opens with none, the first tab's
// included), the style's own once a key is pressed, whichever key it was (the
// styles themselves wait for a Tab, and some not even for that).
class SystemStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element != PE_FrameFocusRect)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!keyboardInUse())
            return;
        if (const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option)) {
            QStyleOptionFocusRect shown = *focus;
            shown.state |= State_KeyboardFocusChange;
            QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        } else {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    // A tab is drawn as it is without the focus until a key is pressed: the
    // Windows style draws its focus rectangle there itself, not through
    // drawPrimitive. Fusion draws none on a tab at all: once a key is
    // pressed, the keyboard's tab gets the style's own focus rectangle
    // around its text, as its buttons have.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        const bool tabPart =
            element == CE_TabBarTab || element == CE_TabBarTabShape || element == CE_TabBarTabLabel;
        if (!tab || !tabPart || !(option->state & State_HasFocus))
            return QProxyStyle::drawControl(element, option, painter, widget);
        if (!keyboardInUse()) {
            QStyleOptionTab unfocused = *tab;
            unfocused.state &= ~State_HasFocus;
            return QProxyStyle::drawControl(element, &unfocused, painter, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_TabBarTabLabel
            || baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
            return;
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(3, 3, -3, -3);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
};

// The computer's own style: on Windows the one its programs are drawn in
// (Qt's "windowsvista", which the programs link in, or else the toolkit's
// first choice there, `desktopStyle`, the style the application had before
// the kit chose one: the offscreen platform of the tests has no Windows
// theme to choose it), elsewhere Fusion, which follows the desktop's palette.
QStyle *systemStyle(const QString &desktopStyle)
{
#ifdef Q_OS_WIN
    if (QStyle *vista = QStyleFactory::create(QStringLiteral("windowsvista")))
        return vista;
    return QStyleFactory::create(desktopStyle);
#else
    Q_UNUSED(desktopStyle)
    return QStyleFactory::create(QStringLiteral("Fusion"));
#endif
}

// The program's icon, embedded at several sizes (kit_add_icon), for all its
// windows; the window system picks the size it shows.
void setProgramIcon()
{
    const QDir sizes(QStringLiteral(":/icon"));
    QIcon icon;
    for (const QString &file : sizes.entryList(QDir::Files))
        icon.addFile(sizes.filePath(file));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

// Decoding every size of the icon and handing them to the window system
// takes longer than drawing a first window, which does not need it: the
// icon is set just after the first paint of any window, once what else is
// waiting has run (the other windows shown with it have been painted), and
// the windows already shown take it on then.
class IconAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            markStartup("first-paint");
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }

    void customEvent(QEvent *) override
    {
        markStartup("painted");
        setProgramIcon();
        markStartup("icon");
        deleteLater();
    }
};

// With the start-up trace on, the first paint of each top-level window, and
// the moment it has been painted and handed to the window system.
class TraceFirstPaints : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (m_painted.contains(window))
            return false;
        m_painted.insert(window);
        const QString name = window->objectName();
        markStartup("paint", name);
        QMetaObject::invokeMethod(
            this, [name] { markStartup("painted", name); }, Qt::QueuedConnection);
        return false;
    }

private:
    QSet<const QWidget *> m_painted;
};

// The program's application id is the name of its desktop entry (embedded
// by kit_add_program), by which a Wayland desktop finds the entry's name and
// icon for its windows and groups them under its launcher.
void announceDesktopEntry()
{
    QFile entry(QStringLiteral(":/kit/desktop-entry"));
    if (entry.open(QIODevice::ReadOnly))
        QGuiApplication::setDesktopFileName(QString::fromUtf8(entry.readAll()).trimmed());
}

// The windows were designed against the classic palette: navy highlight,
// grey etched disabled text. Qt's stand-in palette draws both too pale to read
// on the kit's colours (its highlight on green, its disabled text on white),
// so it gives way to the classic one; a palette of the desktop's own
// (Windows, a KDE or GNOME theme) is followed as it is.
void useDesktopOrClassicPalette(QApplication &app, const QStyle &style)
{
    // The stand-in Qt falls back to, when the platform has no palette of its
    // own, is the Fusion style's standard palette.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion || QGuiApplication::palette() != fusion->standardPalette())
        return;
    // Every colour is marked as set: the style leaves some (the highlight
    // among them) unmarked, and those would be taken from the stand-in.
    QPalette classic = style.standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            classic.setBrush(g, r, classic.brush(g, r));
        }
    app.setPalette(classic);
}

// In a Wayland session the programs run as X11 clients through the
// desktop's XWayland, and natively on Wayland only where no X server answers:
// there the desktop draws their title bars whole, gives their dialogs only a
// close box and places them over their windows, as on an X11 desktop. A
// platform chosen by QT_QPA_PLATFORM or -platform is left as it is.
//
// With no input method chosen either, the compose one is named, which is
// what Qt takes on X11 anyway: on Wayland, Qt 6.4's own (the compositor's
// text-input protocols) crashes the first edit field painted where the
// compositor has no seat, a kiosk or a machine with no keyboard attached.
//
// Qt reads the choice while the application is made; it is then taken back
// (takeBackPlatformChoice), so that a program the kit opens (a reader for a
// saved PDF) makes its own.
bool choseThePlatform = false;
bool choseTheInputMethod = false;

int &choosePlatform(int &argc)
{
    markStartup("main");
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        choseThePlatform = qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
            choseTheInputMethod = qputenv("QT_IM_MODULE", "compose");
    }
#endif
    return argc;
}

void takeBackPlatformChoice()
{
    if (choseThePlatform)
        qunsetenv("QT_QPA_PLATFORM");
    if (choseTheInputMethod)
        qunsetenv("QT_IM_MODULE");
    choseThePlatform = choseTheInputMethod = false;
}

} // namespace

Application::Application(int &argc, char **argv, Look look)
    : QApplication(choosePlatform(argc), argv)
{
    markStartup("qapplication");
    takeBackPlatformChoice();
    setApplicationVersion(QStringLiteral(KIT_VERSION));
    announceDesktopEntry();
    // The menu bars are the windows' own, never the desktop's global menu:
    // a menu bar then does not ask the session bus for one either.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The kit's system colours (highlight, button face) are read from the
    // palette, so the look is settled before any window is made.
    setLook(look);
    setFont(defaultFont());
    markStartup("font");
    installRussianTranslation(*this);
    markStartup("translation");
    installEventFilter(new IconAfterFirstPaint(this));
    if (startupTraced())
        installEventFilter(new TraceFirstPaints(this));
    followKeyboardUse(*this);
    focusEmptyLinesWithoutSelecting(*this);
    leaveWithTheFinger(*this);
    markStartup("application");
}

void Application::setLook(Look look)
{
    // The style and palette the platform gave, before any look replaced them.
    static const QString desktopStyle = QApplication::style()->name();
    static const QPalette desktopPalette = QGuiApplication::palette();
    // A look chosen again (a test's) starts from the platform's palette; the
    // first leaves it as the platform set it, following the desktop.
    static bool chosenBefore = false;
    auto *app = qApp;
    if (chosenBefore)
        app->setPalette(desktopPalette);
    chosenBefore = true;
    if (look == Look::Classic) {
        if (QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"))) {
            auto *style = new ClassicStyle(windows);
            setStyle(style);
            markStartup("style");
            useDesktopOrClassicPalette(*app, *style);
            markStartup("palette");
        }
        return;
    }
    if (QStyle *system = systemStyle(desktopStyle))
        setStyle(new SystemStyle(system));
    markStartup("style");
}

bool Application::launch(Window &startupWindow)
{
    const int endsBefore = s_endCount;
    markStartup("window-built");
    startupWindow.show();
    markStartup("shown");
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
