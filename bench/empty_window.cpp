#include "platform/application.h"
#include "platform/window.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    kit::Window form1("Form1", "Пустое окно", 6345, 6825);
    return app.start(form1);
}
