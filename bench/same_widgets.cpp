// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The second yardstick of bench/startup: the first window a pupil sees of one
// program, rebuilt from plain Qt alone, with no code of the kit: the same
// kinds of widgets at the same places (text, a framed picture, lines, a menu
// bar, a button, the sign-in box), Qt's classic Windows style, Qt's Russian
// translations and the kit's fonts by name. Its pictures are the files the
// kit's windows draw at 100 %, decoded by Qt and drawn smoothly with
// QPainter::drawImage: for the atlas, which keeps its bitmap, a PNG of that
// bitmap's size and depth (its organ map); for the exercise and the welcome
// window, which are drawn from the 2x renders, those renders. So the bench's
// ratio against it is what the kit's own code adds at start-up.
//
// For the teacher's program, a plain-Qt window of two tabs in the system's
// style, as the teacher's: the results with the folder line, the status line,
// the filters, a sorted table of as many rows as the journal it is given holds
// records, at the journal's row height, the summary and question tables, a bar
// chart and the buttons; the question editor's controls on the other tab.
//
//     same_widgets frog|organmatch|test
//     same_widgets teacher JOURNAL_RECORDS
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

QFont font(int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void fill(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A picture stretched over the whole widget, with coloured lines over it.
class PictureView : public QWidget
{
public:
    PictureView(QWidget *parent, const QString &file)
        : QWidget(parent)
        , m_image(file)
    {
    }

    void addLine(QLine line, QColor colour) { m_lines.emplace_back(line, colour); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_image);
        for (const auto &[line, colour] : m_lines) {
            painter.setPen(QPen(colour, 3));
            painter.drawLine(line);
        }
    }

private:
    QImage m_image;
    std::vector<std::pair<QLine, QColor>> m_lines;
};

QLabel *label(QWidget *parent, const QString &text, QRect place, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The atlas: the picture in a sunken box, twenty regions over it that draw
// nothing, and the empty name line below.
void buildAtlas(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Внутреннее строение лягушки"));
    window.setFixedSize(423, 455);
    fill(&window, QColor(0, 192, 0));
    auto *box = new QFrame(&window);
    box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    box->setLineWidth(2);
    box->setGeometry(48, 8, 329, 398);
    box->setFocusPolicy(Qt::StrongFocus);
    auto *picture = new PictureView(box, QStringLiteral(":/frog_anatomy_mask.png"));
    picture->setGeometry(2, 2, 325, 394);
    for (int i = 0; i < 20; ++i)
        (new QWidget(picture))->setGeometry(10 + i * 15, 20 + i * 17, 40, 30);
    auto *name = new QWidget(&window);
    name->setGeometry(40, 408, 345, 49);
    fill(name, QColor(0, 192, 0));
    box->setFocus();
}

// The labelling exercise: a menu bar, the stretched picture with its lines,
// eight empty boxes, eight names and the check button.
void buildLabelling(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ"));
    fill(&window, QColor(255, 192, 192));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenuBar(&window);
    menu->setFont(font(11));
    for (const char *item : {"ОБ АВТОРЕ", "О ПРОГРАММЕ", "ВЫХОД"})
        menu->addAction(QString::fromUtf8(item));
    layout->setMenuBar(menu);
    auto *client = new QWidget(&window);
    client->setFixedSize(582, 456);
    layout->addWidget(client);
    auto *picture = new PictureView(client, QStringLiteral(":/frog_anatomy_picture_2x.png"));
    picture->setGeometry(0, 0, 480, 457);
    const char *names[] = {"ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА", "ПЕЧЕНЬ", "МОЧЕВОЙ ПУЗЫРЬ", "СЕРДЦЕ", "ПОЧКИ",
        "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "ЖЕЛУДОК"};
    for (int row = 0; row < 8; ++row) {
        const int top = 40 + 40 * row;
        label(client, QString(), QRect(0, top, 127, 33), font(11))
            ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QLabel *name = label(client, QString::fromUtf8(names[row]), QRect(448, top, 127, 33), font(11));
        name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        name->setAutoFillBackground(true);
        picture->addLine(QLine(80, top + 24, 250, 100 + 30 * row), QColor::fromHsv(row * 40, 255, 192));
    }
    auto *check = new QPushButton(QStringLiteral("ПРОВЕРКА"), client);
    check->setGeometry(448, 360, 129, 89);
    check->setFont(font(11));
    check->setFocus();
}

// The biology test: the welcome window (instruction, photograph, button) with
// the first sign-in box over it.
void buildWelcome(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Проверь свои знания по биологии"));
    window.resize(509, 435);
    fill(&window, Qt::white);
    auto *photo = new PictureView(&window, QStringLiteral(":/frog_photo_2x.jpg"));
    photo->setGeometry(0, 48, 505, 409);
    QLabel *instruction = label(&window,
        QStringLiteral("По каждому вопросу выберите буквенные обозначения, после которых даны "
                       "правильные ответы"),
        QRect(8, 0, 473, 89), font(18, true));
    QPalette green = instruction->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    instruction->setPalette(green);
    auto *start = new QPushButton(QStringLiteral("Начать тест"), &window);
    start->setGeometry(296, 80, 153, 49);
    start->setFont(font(18));
    QPalette olive = start->palette();
    olive.setColor(QPalette::Button, QColor(192, 192, 0));
    start->setPalette(olive);
}

// Bars of the grades' shares, as a chart of a class's results.
class BarChart : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int bars = 4;
        const int width = this->width() / (2 * bars + 1);
        for (int i = 0; i < bars; ++i) {
            const int height = (i + 1) * (this->height() - 40) / (bars + 1);
            painter.fillRect(QRect((2 * i + 1) * width, this->height() - 20 - height, width, height),
                QColor::fromHsv(i * 60, 160, 200));
            painter.drawText(QRect((2 * i + 1) * width, this->height() - 20, width, 20), Qt::AlignCenter,
                QString::number(5 - i));
        }
    }
};

QTableWidget *table(QWidget *parent, const QStringList &headers, int rows)
{
    auto *table = new QTableWidget(rows, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column,
                new QTableWidgetItem(column == 1 ? QStringLiteral("Ученик %1 7А").arg(row + 1)
                                                 : QString::number((row * 7 + column * 13) % 100)));
    return table;
}

// The teacher's window: its results tab as the teacher first sees it, and the
// questions tab built beside it.
void buildTeacher(QWidget &window, int records)
{
    window.setWindowTitle(QStringLiteral("Учителю: результаты и вопросы теста"));
    auto *tabs = new QTabWidget(&window);
    auto *results = new QWidget(tabs);
    tabs->addTab(results, QStringLiteral("&Результаты"));
    (new QVBoxLayout(&window))->addWidget(tabs);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("&Папка теста:"), results));
    auto *folder = new QLineEdit(QStringLiteral("/var/lib/frogkit/classroom"), results);
    folder->setReadOnly(true);
    folderRow->addWidget(folder, 1);
    folderRow->addWidget(new QPushButton(QStringLiteral("Другая папка…"), results));

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("&Класс:"), results));
    auto *classes = new QComboBox(results);
    classes->addItem(QStringLiteral("все классы"));
    filterRow->addWidget(classes);
    filterRow->addWidget(new QLabel(QStringLiteral("Поиск по &имени:"), results));
    auto *search = new QLineEdit(results);
    search->setClearButtonEnabled(true);
    filterRow->addWidget(search, 1);
    filterRow->addWidget(new QLabel(QStringLiteral("Поп&ытки:"), results));
    auto *attempts = new QComboBox(results);
    attempts->addItems({QStringLiteral("все"), QStringLiteral("последняя"), QStringLiteral("лучшая")});
    filterRow->addWidget(attempts);

    auto *lessonRow = new QHBoxLayout;
    lessonRow->addWidget(new QLabel(QStringLiteral("Пока&зать:"), results));
    auto *period = new QComboBox(results);
    period->addItems({QStringLiteral("все записи"), QStringLiteral("этот урок")});
    lessonRow->addWidget(period);
    lessonRow->addWidget(new QLabel(QStringLiteral("Урок на&чался в:"), results));
    lessonRow->addWidget(new QTimeEdit(QTime(0, 0), results));
    auto *lessonNote = new QLabel(QStringLiteral("за этот урок: записи с 00:00"), results);
    lessonNote->setWordWrap(true);
    lessonRow->addWidget(lessonNote, 1);

    auto *filter = new QVBoxLayout;
    filter->addLayout(filterRow);
    filter->addLayout(lessonRow);

    QTableWidget *journal = table(results,
        {QStringLiteral("№"), QStringLiteral("Ученик"), QStringLiteral("Класс"), QStringLiteral("Процент"),
            QStringLiteral("Оценка"), QStringLiteral("Отметка"), QStringLiteral("Попыток"),
            QStringLiteral("Урок")},
        records);
    // Rows as close as the journal's, sorted by number with the header's
    // sort mark, like the journal.
    journal->verticalHeader()->setDefaultSectionSize(journal->fontMetrics().height() + 6);
    journal->setSortingEnabled(true);
    journal->sortByColumn(0, Qt::AscendingOrder);

    auto *viewTabs = new QTabBar(results);
    viewTabs->addTab(QStringLiteral("И&тоги"));
    viewTabs->addTab(QStringLiteral("По &вопросам"));
    viewTabs->setDrawBase(false);
    auto *views = new QStackedWidget(results);
    auto *summaryPage = new QWidget(views);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->addWidget(
        table(summaryPage,
            {QStringLiteral("Класс"), QStringLiteral("Учеников"), QStringLiteral("Средний %"),
                QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")},
            2),
        2);
    summaryLayout->addWidget(new BarChart(summaryPage), 3);
    views->addWidget(summaryPage);
    auto *questionsPage = new QWidget(views);
    auto *questionsLayout = new QVBoxLayout(questionsPage);
    questionsLayout->setContentsMargins(0, 0, 0, 0);
    questionsLayout->addWidget(new QLabel(questionsPage));
    questionsLayout->addWidget(table(questionsPage,
                                   {QStringLiteral("Вопрос"), QStringLiteral("Верно"),
                                       QStringLiteral("Чаще неверно"), QStringLiteral("Текст вопроса")},
                                   0),
        1);
    views->addWidget(questionsPage);
    QObject::connect(viewTabs, &QTabBar::currentChanged, views, &QStackedWidget::setCurrentIndex);

    auto *damage = new QVBoxLayout;
    damage->addWidget(new QLabel(results));
    damage->addWidget(new QListView(results));

    auto *middle = new QGridLayout;
    middle->addLayout(filter, 0, 0);
    middle->addWidget(viewTabs, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    middle->addWidget(journal, 1, 0);
    middle->addWidget(views, 1, 1, 2, 1);
    middle->addLayout(damage, 2, 0);
    middle->setColumnStretch(0, 1);
    middle->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char *caption : {"Попытки &ученика…", "Сохранить в &CSV…", "П&ечать…", "Сохранить в &PDF…"})
        buttons->addWidget(new QPushButton(QString::fromUtf8(caption), results));

    auto *layout = new QVBoxLayout(results);
    layout->addLayout(folderRow);
    // The status line, word-wrapped and selectable like the journal's.
    auto *status = new QLabel(
        QStringLiteral("Записей в журнале: %1, за этот урок: 0. (обновлено в 08:30:00)").arg(records),
        results);
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // The questions tab, built though not shown: the list and its buttons,
    // the question and its four options, the warnings and the commands.
    auto *questions = new QWidget(tabs);
    tabs->addTab(questions, QStringLiteral("В&опросы"));
    auto *questionsTab = new QVBoxLayout(questions);
    questionsTab->addWidget(new QLabel(questions));
    questionsTab->addWidget(new QLabel(questions));
    auto *editor = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(new QListWidget(questions), 1);
    auto *listButtons = new QHBoxLayout;
    for (const char *caption : {"&Добавить", "Встав&ить", "&Удалить", "В&ыше", "&Ниже"})
        listButtons->addWidget(new QPushButton(QString::fromUtf8(caption), questions));
    listColumn->addLayout(listButtons);
    editor->addLayout(listColumn, 1);
    auto *question = new QGridLayout;
    question->addWidget(new QLabel(QStringLiteral("&Вопрос:"), questions), 0, 0);
    question->addWidget(new QLineEdit(questions), 0, 1, 1, 4);
    for (int o = 1; o <= 4; ++o) {
        question->addWidget(new QRadioButton(QStringLiteral("&%1").arg(o), questions), o, 0);
        question->addWidget(new QLineEdit(questions), o, 1);
        question->addWidget(new QToolButton(questions), o, 2);
        question->addWidget(new QToolButton(questions), o, 3);
    }
    question->addWidget(new QLabel(QStringLiteral("&Замечания:"), questions), 5, 0);
    question->addWidget(new QListWidget(questions), 6, 0, 1, 5);
    editor->addLayout(question, 2);
    questionsTab->addLayout(editor, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    for (const char *caption : {"Прочитать з&аново", "Пройти &тест", "&Сохранить"})
        commands->addWidget(new QPushButton(QString::fromUtf8(caption), questions));
    questionsTab->addLayout(commands);
    window.resize(1000, 640);
}

// The teacher's program takes the system's own style (Windows' on Windows,
// Fusion elsewhere); the pupils' programs the classic Windows style.
QStyle *styleFor(const char *kind)
{
    if (std::strcmp(kind, "teacher") != 0)
        return QStyleFactory::create(QStringLiteral("Windows"));
#ifdef Q_OS_WIN
    return QStyleFactory::create(QStringLiteral("windowsvista"));
#else
    return QStyleFactory::create(QStringLiteral("Fusion"));
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const char *kind = argc > 1 ? argv[1] : "frog";
    if (QStyle *style = styleFor(kind))
        QApplication::setStyle(style);
    QApplication::setFont(font(11));
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    QWidget window;
    if (std::strcmp(kind, "organmatch") == 0)
        buildLabelling(window);
    else if (std::strcmp(kind, "teacher") == 0)
        buildTeacher(window, argc > 2 ? std::atoi(argv[2]) : 0);
    else if (std::strcmp(kind, "test") == 0)
        buildWelcome(window);
    else
        buildAtlas(window);
    window.show();
    if (std::strcmp(kind, "test") == 0) {
        // Shown before any window is active: no owner.
        QInputDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Регистрация"));
        dialog.setLabelText(QStringLiteral("Введите Вашу фамилию и имя"));
        dialog.setOkButtonText(QStringLiteral("ОК"));
        dialog.setCancelButtonText(QStringLiteral("Отмена"));
        dialog.exec();
    }
    return app.exec();
}
