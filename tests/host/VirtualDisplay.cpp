#include "tests/host/VirtualDisplay.h"

#include "tests/support/DisplayIsolation.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lumenharp::host
{
bool displayIsSet()
{
    const auto* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

VirtualDisplay::~VirtualDisplay()
{
    if (server > 0)
    {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

bool VirtualDisplay::ensureAvailable()
{
    if (displayIsSet())
        return true;

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;

    const auto writeEnd = std::to_string(pipeEnds[1]);
    server = fork();
    if (server == 0)
    {
        // The server goes when this program does, even when it crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        const auto quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // -displayfd: the server picks a free display and writes its number to the pipe.
        // One 24-bit screen, large enough for any editor.
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1080x24",
               static_cast<char*>(nullptr));
        _exit(EXIT_FAILURE);
    }

    close(pipeEnds[1]);
    if (server < 0)
    {
        close(pipeEnds[0]);
        return false;
    }

    // Blocks until the server is ready (it writes its number then) or has failed (the pipe
    // closes with nothing written).
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);

    if (number.empty())
    {
        waitpid(server, nullptr, 0);
        server = -1;
        return false;
    }

    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void DisplayForEditorTests::SetUp()
{
    const auto& unitTest = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unitTest.total_test_suite_count(); ++i)
    {
        const auto& suite = *unitTest.GetTestSuite(i);
        if (suite.should_run() && std::string(suite.name()).find("Editor") != std::string::npos)
        {
            display.ensureAvailable();
            return;
        }
    }
    lumenharp::testing::keepAwayFromOtherTestsDisplays();
}
} // namespace lumenharp::host
