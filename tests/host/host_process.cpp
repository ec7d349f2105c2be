#include "host_process.h"

#include "file_text.h"
#include "home/scratch_folder.h"
#include "test_paths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vantor::host::test {

using vantor::test::ScratchFolder;

HostRun runHost(const std::vector<std::string>& args) {
    return runProgram(kHostBinary, args);
}

HostRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    ScratchFolder captures;
    const std::string outPath = captures.file("stdout.txt");
    const std::string errPath = captures.file("stderr.txt");

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    HostRun run;
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "spawn failed";
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

} // namespace vantor::host::test
