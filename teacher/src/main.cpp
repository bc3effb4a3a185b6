#include "teacher_window.h"

#include "platform/application.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    teacher::TeacherWindow window;
    window.openFolder(teacher::startFolder(app.arguments()));
    window.show();
    return app.exec();
}
