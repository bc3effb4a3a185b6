#include "labelling_window.h"
#include "platform/application.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    labelling::LabellingWindow form1;
    return app.start(form1);
}
