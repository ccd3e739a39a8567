/*
 * Starts a program with posix_spawn, its standard input, output and error joined to three pipes
 * and its environment copied from this process's with the additions laid over it. A single poll
 * loop then feeds the input and drains both outputs until all three pipe ends are closed, and
 * waitpid collects the exit status. Spawn failure is reported in `err` with the status left at -1.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vantoul_test {
namespace {

// An end of -1 is closed or not open; the poll loop relies on this, since poll skips negative
// descriptors.
struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends out of the child. The dup2 copies on 0, 1 and 2 lose
    // the flag, so the child keeps only those.
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
    return {fds[0], fds[1]};
}

// The environment with the additions (an addition replaces a variable of its name).
std::vector<std::string> Environment(
    const std::vector<std::pair<std::string, std::string>>& additions) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        bool replaced = false;
        for (const auto& [name, value] : additions) {
            // Matching on the name plus "=" means "PATH" replaces "PATH=..." but not
            // "PATHEXT=...".
            replaced = replaced || entry.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) environment.push_back(entry);
    }
    // Additions go last, in their order; an addition given twice is added twice.
    for (const auto& [name, value] : additions) environment.push_back(name + "=" + value);
    return environment;
}

// The pointers aim into `strings`, which must outlive them and not be resized; the final null ends
// argv or envp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    // A program that ends before it read all its input must not end the test.
    signal(SIGPIPE, SIG_IGN);
    Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    std::vector<std::string> args = argv;
    std::vector<std::string> variables = Environment(environment);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so argv[0] must be a path and argv must not be empty. The
    // Pointers temporaries live until the end of this statement, which is as long as the call
    // needs them.
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                                    Pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    // Without these closes the parent would hold the child's ends open, so the reads would never
    // see end of file.
    close(in.read);
    close(out.write);
    close(err.write);
    ProcessResult result;
    if (spawned != 0) {
        close(in.write);
        close(out.read);
        close(err.read);
        result.err = std::strerror(spawned);
        return result;
    }
    // Input, output and errors at once, so that no pipe fills up and stops
    // the program.
    size_t written = 0;
    // Empty input closes standard input at once, so the child reads end of file at once.
    if (input.empty()) {
        close(in.write);
        in.write = -1;
    }
    while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
        pollfd fds[3] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A write error such as EPIPE (its signal is ignored) ends the input just as its
        // completion does.
        if (in.write >= 0 && fds[0].revents != 0) {
            const ssize_t n = write(in.write, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n <= 0 || written == input.size()) {
                close(in.write);
                in.write = -1;
            }
        }
        for (auto [fd, text] : {std::pair{&out.read, &result.out}, {&err.read, &result.err}}) {
            const pollfd& polled = fd == &out.read ? fds[1] : fds[2];
            if (*fd < 0 || polled.revents == 0) continue;
            char buffer[1 << 16];
            // revents also carries POLLHUP; read then returns 0 and the end is closed, which ends
            // the loop once all three are closed.
            const ssize_t n = read(*fd, buffer, sizeof buffer);
            if (n > 0) {
                text->append(buffer, static_cast<size_t>(n));
            } else {
                close(*fd);
                *fd = -1;
            }
        }
    }
    int status = 0;
    // Retries only on EINTR.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gets -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace vantoul_test
