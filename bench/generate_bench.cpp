// "Generate HTML Document" end to end (assemble, encode, atomic write) of the largest pages,
// against writing the same bytes with plain write() calls to the same tmpfs in the same run. The
// counters write_ratio_cpu and write_ratio_wall are the road's throughput over that of the plain
// writes, by processor time (steady on a shared machine) and by the clock. The steps are
// measured on their own too, and the encoding against memcpy.
//
// A page holds up to 1.7 GB of texts: run one case at a time on a machine with 8 GB free
// (--benchmark_filter='/1/' for the ASCII paragraphs, for example).

#include "LargestPages.h"
#include "html/Commands.h"
#include "html/Document.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace pagesmith;
using namespace pagesmith::bench;

[[noreturn]] void Stop(const char* what) {
    std::perror(what);
    std::exit(1);
}

// Where the files go: a tmpfs of its own when the process may mount one (as root, in a mount
// table of its own, so that it goes away with the process), else /dev/shm.
class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/dev/shm/pagesmith-bench-XXXXXX";
        if (::mkdtemp(name) == nullptr) {
            Stop("mkdtemp");
        }
        m_path = name;
        const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount("tmpfs", name, "tmpfs", MS_NOSUID | MS_NODEV, "size=5g") == 0;
        std::fprintf(stderr, "writing to %s%s\n", name, mounted ? " (a tmpfs of 5 GiB)" : "");
    }
    ~ScratchFolder() {
        ::umount2(m_path.c_str(), MNT_DETACH);
        ::rmdir(m_path.c_str());
    }
    std::string path(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

// Two clocks: the processor time of this process (the kernel's work for it included, and that of
// every thread: Generate assembles a large page on a thread of its own) and the wall clock.
struct Stopwatch {
    double cpu = 0;
    double wall = 0;

    template <typename Work> void time(Work work) {
        const double cpuStart = CpuNow();
        const auto wallStart = std::chrono::steady_clock::now();
        work();
        cpu += CpuNow() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    static double CpuNow() {
        timespec now{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
};

void ReportRatio(benchmark::State& run, const char* name, const Stopwatch& road,
                 const Stopwatch& yardstick) {
    run.counters[std::string(name) + "_cpu"] = yardstick.cpu / road.cpu;
    run.counters[std::string(name) + "_wall"] = yardstick.wall / road.wall;
}

// The page's text alone; the texts it was made from are gone.
std::string PageTextOf(int pageCase) {
    const ProgramState state = StateOf(pageCase);
    return AssembleDocument(state.Elements, state.Settings);
}

class SaveTo : public FileDialog {
public:
    explicit SaveTo(std::string path) : m_path(std::move(path)) {}
    std::optional<Choice> ask() override { return Choice{m_path, 1}; }

private:
    std::string m_path;
};

class StopOnMessage : public MessageBox {
public:
    void show(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(1);
    }
};

class NoBusyIndicator : public BusyIndicator {
public:
    void begin() override {}
    void end() override {}
};

std::size_t SizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// The file's bytes, mapped from the tmpfs, so that they are not held twice.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) : m_size(SizeOf(path)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        m_bytes = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
        ::close(fd);
        if (m_bytes == MAP_FAILED) {
            Stop("mmap");
        }
    }
    ~MappedFile() { ::munmap(m_bytes, m_size); }
    std::string_view bytes() const { return {static_cast<const char*>(m_bytes), m_size}; }

private:
    std::size_t m_size;
    void* m_bytes;
};

// The yardstick: the bytes written to a new file with plain write() calls of 1 MiB.
void PlainWrite(std::string_view bytes, const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Stop("open");
    }
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t piece = std::min<std::size_t>(bytes.size() - at, std::size_t(1) << 20);
        const ssize_t written = ::write(fd, bytes.data() + at, piece);
        if (written <= 0) {
            Stop("write");
        }
        at += static_cast<std::size_t>(written);
    }
    ::close(fd);
}

// range(0): the case; range(1): 0 for the first generation of a run (PageText starts empty),
// 1 for generating again (PageText holds the last document, as in the program).
void BM_GenerateAgainstPlainWrite(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    const bool again = run.range(1) != 0;
    run.SetLabel(std::string(CaseName(pageCase)) + (again ? ", again" : ", first"));
    ProgramState state = StateOf(pageCase);
    const std::string target = Scratch().path("index.htm");
    const std::string plain = Scratch().path("plain.htm");
    SaveTo saveDialog(target);
    StopOnMessage messages;
    NoBusyIndicator busy;
    Stopwatch road;
    Stopwatch yardstick;
    // Once untimed, so that neither side is the first to touch memory the system has not handed
    // out before (under a virtual machine that alone can take seconds).
    GenerateDocument(state, saveDialog, messages, busy);
    for (auto _ : run) {
        run.PauseTiming();
        ::unlink(target.c_str());
        if (!again) {
            std::string().swap(state.PageText);
        }
        run.ResumeTiming();
        road.time([&] { GenerateDocument(state, saveDialog, messages, busy); });
        run.PauseTiming();
        {
            const MappedFile document(target);
            yardstick.time([&] { PlainWrite(document.bytes(), plain); });
        }
        ::unlink(plain.c_str());
        run.ResumeTiming();
    }
    const std::size_t bytes = SizeOf(target);
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes));
    run.counters["document_bytes"] = static_cast<double>(bytes);
    ReportRatio(run, "write_ratio", road, yardstick);
    ::unlink(target.c_str());
}
BENCHMARK(BM_GenerateAgainstPlainWrite)
    ->ArgsProduct({{LargestTables, AsciiParagraphs, MixedParagraphs}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The steps on their own: assembling PageText (first or again), then encoding and writing it.
void BM_Assemble(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    const bool again = run.range(1) != 0;
    run.SetLabel(std::string(CaseName(pageCase)) + (again ? ", again" : ", first"));
    ProgramState state = StateOf(pageCase);
    AssembleDocument(state.Elements, state.Settings, state.PageText);
    for (auto _ : run) {
        if (!again) {
            run.PauseTiming();
            std::string().swap(state.PageText);
            run.ResumeTiming();
        }
        AssembleDocument(state.Elements, state.Settings, state.PageText);
        benchmark::DoNotOptimize(state.PageText.data());
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(state.PageText.size()));
}
BENCHMARK(BM_Assemble)
    ->ArgsProduct({{LargestTables, AsciiParagraphs, MixedParagraphs}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_EncodeAndWrite(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    run.SetLabel(CaseName(pageCase));
    const std::string pageText = PageTextOf(pageCase);
    const std::string target = Scratch().path("index.htm");
    for (auto _ : run) {
        run.PauseTiming();
        ::unlink(target.c_str());
        run.ResumeTiming();
        const Outcome status = ReplaceFileAtomically(
            target, [&pageText](ByteSink& sink) { EncodeWindows1252Html(pageText, sink); });
        if (!status.ok()) {
            Stop(status.reason.c_str());
        }
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(SizeOf(target)));
    ::unlink(target.c_str());
}
BENCHMARK(BM_EncodeAndWrite)
    ->DenseRange(LargestTables, MixedParagraphs)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Encoding alone, into memory that is already there, against memcpy of as many bytes: the
// counter memcpy_ratio is the encoding's throughput over memcpy's.
void BM_EncodeAgainstMemcpy(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    run.SetLabel(CaseName(pageCase));
    const std::string pageText = PageTextOf(pageCase);
    std::string encoded = EncodeWindows1252Html(pageText);
    std::vector<char> copy(pageText.size());
    Stopwatch encoding;
    Stopwatch copying;
    for (auto _ : run) {
        encoding.time([&] {
            encoded.clear();
            StringSink sink(encoded);
            EncodeWindows1252Html(pageText, sink);
        });
        benchmark::DoNotOptimize(encoded.data());
        run.PauseTiming();
        copying.time([&] { std::memcpy(copy.data(), pageText.data(), pageText.size()); });
        benchmark::DoNotOptimize(copy.data());
        run.ResumeTiming();
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(pageText.size()));
    ReportRatio(run, "memcpy_ratio", encoding, copying);
}
BENCHMARK(BM_EncodeAgainstMemcpy)
    ->DenseRange(LargestTables, MixedParagraphs)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
