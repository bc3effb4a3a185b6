// The second yardstick of bench/startup: the first window a pupil sees of one
// program, rebuilt from plain Qt widgets of the same kinds (a picture, text,
// a menu bar, a button, the sign-in box) with the same application set-up and
// the same pictures, so that the bench tells what the kit's own windows add.
//
//     same_widgets frog|organmatch|test
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/picturepainter.h"
#include "platform/resourcepictures.h"

#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

// A picture stretched over the whole widget, with optional coloured lines over it.
class PictureView : public QWidget
{
public:
    PictureView(QWidget *parent, kit::Picture picture)
        : QWidget(parent)
        , m_picture(std::move(picture))
    {
    }

    void addLine(QLine line, QColor colour) { m_lines.push_back({line, colour}); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::drawStretched(painter, m_picture, rect());
        for (const auto &[line, colour] : m_lines) {
            painter.setPen(colour);
            painter.drawLine(line);
        }
    }

private:
    kit::Picture m_picture;
    std::vector<std::pair<QLine, QColor>> m_lines;
};

void fill(QWidget &window, QColor colour)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

QLabel *label(QWidget *parent, const QString &text, QRect place, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The atlas: the anatomy picture in a framed box, the transparent organ
// regions over it and the empty name line below. The atlas draws no text at
// the start, so the regions and the name line are widgets that draw nothing:
// an empty QLabel would still lay out its text at its first paint.
void buildAtlas(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Внутреннее строение лягушки"));
    window.setFixedSize(423, 455);
    fill(window, QColor(0, 192, 0));
    auto *box = new QWidget(&window);
    box->setGeometry(48, 8, 329, 398);
    box->setAutoFillBackground(true);
    auto *picture = new PictureView(box, kit::frogAnatomyPicture());
    picture->setGeometry(2, 2, 325, 394);
    for (int i = 0; i < 20; ++i)
        (new QWidget(picture))->setGeometry(10 + i * 15, 20 + i * 17, 40, 30);
    (new QWidget(&window))->setGeometry(40, 408, 345, 49);
}

// The labelling exercise: a menu bar, the stretched picture with its lines,
// eight empty boxes, eight names and the check button.
void buildLabelling(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ"));
    fill(window, QColor(255, 192, 192));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenuBar(&window);
    for (const char *item : {"ОБ АВТОРЕ", "О ПРОГРАММЕ", "ВЫХОД"})
        menu->addAction(QString::fromUtf8(item));
    layout->setMenuBar(menu);
    auto *client = new QWidget(&window);
    client->setFixedSize(582, 456);
    layout->addWidget(client);
    auto *picture = new PictureView(client, kit::frogAnatomyPicture());
    picture->setGeometry(0, 0, 480, 457);
    const char *names[] = {"ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА", "ПЕЧЕНЬ", "ПОЧКИ", "СЕРДЦЕ", "ЖЕЛУДОК",
        "МОЧЕВОЙ ПУЗЫРЬ", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК"};
    for (int row = 0; row < 8; ++row) {
        const int top = 40 + 40 * row;
        label(client, QString(), QRect(0, top, 126, 33), kit::defaultFont())->setFrameShape(QFrame::Box);
        label(client, QString::fromUtf8(names[row]), QRect(448, top, 126, 33), kit::defaultFont())
            ->setFrameShape(QFrame::Box);
        picture->addLine(QLine(126, top + 16, 250, 100 + 30 * row), QColor::fromHsv(row * 40, 255, 192));
    }
    auto *check = new QPushButton(QStringLiteral("ПРОВЕРКА"), client);
    check->setGeometry(448, 360, 129, 89);
    check->setFont(kit::defaultFont());
}

// The biology test: the welcome window (instruction, photograph, button) with
// the first sign-in box over it.
void buildWelcome(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Проверь свои знания по биологии"));
    window.resize(509, 435);
    fill(window, Qt::white);
    auto *photo = new PictureView(&window, kit::frogPhoto());
    photo->setGeometry(0, 48, 505, 409);
    label(&window,
        QStringLiteral("По каждому вопросу выберите буквенные обозначения, после которых даны "
                       "правильные ответы"),
        QRect(8, 0, 473, 89), kit::kitFont(13.5, true));
    auto *start = new QPushButton(QStringLiteral("Начать тест"), &window);
    start->setGeometry(296, 80, 153, 49);
    start->setFont(kit::kitFont(13.5));
}

} // namespace

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    const char *kind = argc > 1 ? argv[1] : "frog";
    QWidget window;
    if (std::strcmp(kind, "organmatch") == 0)
        buildLabelling(window);
    else if (std::strcmp(kind, "test") == 0)
        buildWelcome(window);
    else
        buildAtlas(window);
    window.show();
    if (std::strcmp(kind, "test") == 0) {
        // Like the kit's input box, shown before any window is active: no owner.
        QInputDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Регистрация"));
        dialog.setLabelText(QStringLiteral("Введите Вашу фамилию и имя"));
        dialog.setOkButtonText(QStringLiteral("ОК"));
        dialog.setCancelButtonText(QStringLiteral("Отмена"));
        dialog.exec();
    }
    return app.exec();
}
