#include "platform/program_style.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    vantrel::useProgramStyle(); // the windows are tested in the style the program gives them
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
