// Tagwender: tells on which weekday a date from 1 January 1901 to 31 December 2099 falls.

#include "platform/qt/application.h"
#include "ui/start_up.h"

int main(int argc, char** argv) {
    platform::TApplication application(argc, argv);
    application.SetDesktopId("io.github.tagwender.tagwender");
    ui::CreateForms(application);
    return application.Run();
}
