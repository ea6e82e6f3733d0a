#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "persistence/GameSaverConstant.h"
#include "persistence/GameSaverStorage.h"
#include "persistence/SaveRecordJson.h"
#include "tests/persistence/TempDataDir.h"

namespace {

// One run of the helper process, reporting completed saves through a pipe.
class Child {
public:
    explicit Child(const std::string& dataDir) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(SAVE_CRASH_CHILD, SAVE_CRASH_CHILD, dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    ~Child() {
        if (m_pid > 0) Kill();
        ::close(m_fd);
    }

    // Reads reports until `count` more arrived; false when the child ended first.
    bool WaitForReports(int count) {
        const int target = m_reports + count;
        while (m_reports < target)
            if (!ReadSome()) return false;
        return true;
    }
    // SIGKILL, reap, then count the reports it wrote before it died.
    void Kill() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_pid = -1;
        while (ReadSome()) {
        }
    }
    int lastReported() const { return m_last; }
    int status() const { return m_status; }

private:
    bool ReadSome() {
        char buf[256];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                m_last = std::stoi(m_line);
                ++m_reports;
                m_line.clear();
            } else {
                m_line += buf[i];
            }
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    int m_status = 0;
    int m_reports = 0;
    int m_last = 0;
    std::string m_line;
};

int ScoreOf(const std::string& identifier) {
    std::optional<ObjPlayer> copy = SaveStore::Load<ObjPlayer>(identifier);
    if (!copy || copy->levels.levels.empty()) throw std::runtime_error(identifier + " holds no progress");
    return copy->levels.levels.front().score;
}

}  // namespace

TEST(SaveCrash, KillingTheSaverAtRandomMomentsNeverLosesACompletedSave) {
    TempDataDir dir;
    engine::Debug::SetConsoleEnabled(false);
    std::mt19937 rng(20240607);
    int lastReported = 0;
    int backupsBehind = 0;                 // kills that landed between the main and the backup write
    std::chrono::nanoseconds saveTime{0};  // one whole save (both copies), measured on the first run
    for (int kill = 0; kill < 100; ++kill) {
        Child child(dir.path());
        ASSERT_TRUE(child.WaitForReports(1)) << "helper ended, status " << child.status();
        const auto start = std::chrono::steady_clock::now();
        const int saves = kill == 0 ? 8 : static_cast<int>(rng() % 3);
        ASSERT_TRUE(child.WaitForReports(saves)) << "helper ended, status " << child.status();
        if (kill == 0) saveTime = (std::chrono::steady_clock::now() - start) / saves;
        // Let the next save run for a random part of its length before the kill.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::nanoseconds(static_cast<long long>(rng() % (saveTime.count() + 1)));
        while (std::chrono::steady_clock::now() < until) {
        }
        child.Kill();
        lastReported = child.lastReported();

        SaveCopy from = SaveCopy::New;
        const ObjPlayer loaded = GameSaverStorage::Instance()->Load(&from);
        ASSERT_EQ(from, SaveCopy::Main) << "kill " << kill;
        const int mainScore = loaded.levels.levels.front().score;
        const int backupScore = ScoreOf(GameSaverConstant::g_identifierBackUp);
        // At most the save in flight can be ahead of the last report.
        EXPECT_GE(mainScore, lastReported) << "kill " << kill;
        EXPECT_LE(mainScore, lastReported + 1) << "kill " << kill;
        EXPECT_GE(backupScore, lastReported) << "kill " << kill;
        EXPECT_LE(backupScore, mainScore) << "kill " << kill;
        backupsBehind += backupScore < mainScore;
    }
    engine::Debug::SetConsoleEnabled(true);
    RecordProperty("kills_between_main_and_backup", backupsBehind);
    EXPECT_GT(lastReported, 100);
}
