// One full classification pass as a scan triggers it: every waiting file against every project,
// with the learned evidence and up to 64 neighbours per file, keeping what a waiting file keeps.
//
// Prints classify_10k_ms (median of one pass over 10,000 files, scored on several threads as the engine
// scores them), classify_20k_over_10k (the median for 20,000 files over the one for 10,000, measured
// in the same run), classify_10k_one_thread_ms (the pass with every file read and scored on one
// thread), and both passes over the floor measured in the same run, reading the same names into their
// words on one thread (name_reading_10k_ms).

#include "core/base/parallel_for.h"
#include "core/classification/classification_pass.h"
#include "core/classification/tokens.h"
#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <cstdio>
#include <map>
#include <random>
#include <set>

using namespace kivo;

namespace {

constexpr int projectCount = 200;
constexpr int associationCount = 5000;
constexpr std::size_t neighbourLimit = 64;
const Instant now{760000000};

const QStringList vietnamese{
    u"Đồ án"_qs,       u"Tốt nghiệp"_qs, u"Lễ hội"_qs,     u"Đà Lạt"_qs,     u"Mùa hè"_qs,     u"Tết"_qs,
    u"Khai trương"_qs, u"Báo cáo"_qs,    u"Quý"_qs,        u"Khách hàng"_qs, u"Hợp đồng"_qs,   u"Bảng giá"_qs,
    u"Thực đơn"_qs,    u"Cà phê"_qs,     u"Trà sữa"_qs,    u"Bánh mì"_qs,    u"Phở"_qs,        u"Sài Gòn"_qs,
    u"Hà Nội"_qs,      u"Đám cưới"_qs,   u"Sinh nhật"_qs,  u"Học kỳ"_qs,     u"Bài giảng"_qs,  u"Giáo trình"_qs,
    u"Luận văn"_qs,    u"Chương"_qs,     u"Hình"_qs,       u"Ảnh"_qs,        u"Giấy tờ"_qs,    u"Kế hoạch"_qs,
    u"Du lịch"_qs,     u"Nhà hàng"_qs,   u"Thời trang"_qs, u"Mỹ phẩm"_qs,    u"Điện thoại"_qs,
};
const QStringList english{
    u"Summer"_qs, u"Sale"_qs,      u"Campaign"_qs,  u"Launch"_qs, u"Brand"_qs,  u"Identity"_qs, u"Poster"_qs,
    u"Banner"_qs, u"Menu"_qs,      u"Packaging"_qs, u"Social"_qs, u"Story"_qs,  u"Reel"_qs,     u"Mockup"_qs,
    u"Layout"_qs, u"Portfolio"_qs, u"Wedding"_qs,   u"Coffee"_qs, u"Studio"_qs, u"Fashion"_qs,  u"Event"_qs,
    u"Report"_qs, u"Invoice"_qs,   u"Contract"_qs,  u"Pitch"_qs,  u"Deck"_qs,   u"Website"_qs,  u"Landing"_qs,
};
const QStringList workWords{u"post"_qs, u"bài"_qs, u"slide"_qs, u"banner"_qs,
                            u"tập"_qs,  u"ep"_qs,  u"story"_qs, u"feed"_qs};
const QStringList details{u"final"_qs, u"v2"_qs, u"ảnh 2"_qs, u"bản nháp"_qs, u"cover"_qs, u"FB"_qs,
                          u"IG"_qs,    u"WF"_qs, u"edit"_qs,  u"2024"_qs,     u"copy"_qs,  u"sửa lần 3"_qs};
const QStringList extensions{u"png"_qs,  u"jpg"_qs, u"psd"_qs, u"ai"_qs, u"pdf"_qs,
                             u"docx"_qs, u"mp4"_qs, u"fig"_qs, u"zip"_qs};

struct Fixture {
    std::vector<Project> projects;
    LearningData learning;
    std::vector<FileRecord> files;
    std::vector<std::vector<std::size_t>> neighbours;
};

template <class List>
const auto& pick(std::mt19937& random, const List& list) {
    return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
}

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Client and brand words as Vietnamese names are built: "Phương", "Thành", "HoaSen".
QString clientWord(std::mt19937& random) {
    static const QStringList onsets{u"Ph"_qs, u"Th"_qs, u"Ng"_qs, u"Kh"_qs, u"Tr"_qs, u"Gi"_qs, u"Qu"_qs, u"B"_qs,
                                    u"D"_qs,  u"Đ"_qs,  u"H"_qs,  u"L"_qs,  u"M"_qs,  u"N"_qs,  u"S"_qs,  u"V"_qs};
    static const QStringList rimes{u"ương"_qs, u"ành"_qs, u"oa"_qs,  u"ên"_qs, u"inh"_qs, u"ạnh"_qs, u"uỳ"_qs,
                                   u"ăng"_qs,  u"ôn"_qs,  u"iệt"_qs, u"ải"_qs, u"ung"_qs, u"ước"_qs, u"ai"_qs};
    QString word = pick(random, onsets) + pick(random, rimes);
    if (between(random, 0, 2) == 0) word += pick(random, onsets) + pick(random, rimes);
    return word;
}

QString acronym(const QString& name) {
    QString letters;
    for (const QString& word : Tokens::all(name)) letters += word.left(1).toUpper();
    return letters;
}

struct ProjectWords {
    QStringList client; // words its files carry besides its name
};

std::vector<Project> makeProjects(std::mt19937& random, std::vector<ProjectWords>& words) {
    std::vector<Project> projects;
    for (int p = 0; p < projectCount; ++p) {
        // A client or a course, then what the work is: "Phương Linh Mùa hè", "Thành Đạt Packaging 2024".
        ProjectWords own;
        for (int w = 0; w < 4; ++w) own.client.append(clientWord(random));
        QString name = own.client[0] + u' ' + own.client[1] + u' ' + pick(random, p % 2 ? vietnamese : english);
        if (p % 5 == 0) name += u' ' + QString::number(2020 + p % 6);
        QStringList aliases{acronym(name) + QString::number(p)};
        if (p % 4 == 0) aliases.append(own.client[2] + u' ' + pick(random, english));
        const ProjectStatus status =
            p % 10 == 0 ? ProjectStatus::archived : (p % 7 == 0 ? ProjectStatus::dormant : ProjectStatus::active);
        Project project =
            Project::make(name, FilePath::absolute(u"/home/an/Projects/P"_qs + QString::number(p)), aliases, status);
        if (p % 3 == 0) project.lastActivity = now - std::uniform_real_distribution<double>(0, 14 * 86400)(random);
        projects.push_back(std::move(project));
        words.push_back(own);
    }
    return projects;
}

// What confirmations leave behind: each project's own name, alias and client words learned well,
// and the shared work words of its files learned a little, for many projects at once.
LearningData makeLearning(std::mt19937& random, const std::vector<Project>& projects,
                          const std::vector<ProjectWords>& words) {
    QStringList shared;
    for (const QString& word : vietnamese + english + workWords) shared += Tokens::meaningful(word);
    LearningData learning;
    std::set<std::pair<QString, int>> taken;
    while (int(learning.associations.size()) < associationCount) {
        const int p = between(random, 0, projectCount - 1);
        const int kind = between(random, 0, 9);
        QString token;
        std::int64_t confirmations = between(random, 0, 2);
        std::int64_t rejections = between(random, 0, 1);
        if (kind < 3) {
            token = pick(random, Tokens::meaningful(projects[p].name + u' ' + projects[p].aliases.join(u' ')));
            confirmations = between(random, 1, 7);
        } else if (kind < 6) {
            token = pick(random, Tokens::meaningful(words[p].client.join(u' ')));
            confirmations = between(random, 1, 5);
        } else {
            token = pick(random, shared);
        }
        if (confirmations + rejections == 0 || !taken.insert({token, p}).second) continue;
        learning.associations.push_back({token, projects[p].id, confirmations, rejections});
    }
    return learning;
}

// Files arrive in bursts: several names of one piece of work saved seconds or minutes apart in one
// folder; now and then a screenshot or a camera file without any project word.
std::vector<FileRecord> makeFiles(std::mt19937& random, const std::vector<Project>& projects,
                                  const std::vector<ProjectWords>& words, int count) {
    std::vector<FileRecord> files;
    double time = now.seconds - 30 * 86400;
    while (int(files.size()) < count) {
        const int folder = between(random, 0, 7);
        const int p = between(random, 0, projectCount - 1);
        const int kind = between(random, 0, 9);
        QString base;
        if (kind < 3)
            base = projects[p].name;
        else if (kind < 5)
            base = pick(random, projects[p].aliases);
        else if (kind < 7)
            base = pick(random, words[p].client) + u' ' + pick(random, english);
        else if (kind < 9)
            base = pick(random, vietnamese) + u' ' + pick(random, english);
        else
            base = u"IMG_2024"_qs + QString::number(between(random, 1000, 9999));
        const QString work = pick(random, workWords) + u' ' + QString::number(between(random, 1, 30));
        const int burst = between(random, 1, 16);
        for (int b = 0; b < burst && int(files.size()) < count; ++b) {
            QString name = base + (b % 2 ? u" - "_qs : u"_"_qs) + work + u' ' + pick(random, details);
            if (b % 5 == 4) name = u"bản sao của "_qs + name;
            name += u'.' + pick(random, extensions);
            time += std::uniform_real_distribution<double>(1, 120)(random);
            const FilePath url =
                FilePath::absolute(QStringLiteral("/home/an/Inbox%1/%2 %3").arg(folder).arg(files.size()).arg(name));
            files.push_back(
                FileRecord{url, url.parent(), FileIdentity{1, quint64(files.size() + 1), 4096, Instant{time}}, {}, {}});
        }
        time += std::uniform_real_distribution<double>(0, 600)(random);
    }
    return files;
}

// The heaviest load the engine hands over: 64 neighbours for every file, the files of its own
// folder saved closest to it.
std::vector<std::vector<std::size_t>> makeNeighbours(const std::vector<FileRecord>& files) {
    std::map<QString, std::vector<std::size_t>> byFolder; // in time order, as generated
    for (std::size_t i = 0; i < files.size(); ++i) byFolder[files[i].sourceFolder.path()].push_back(i);
    std::vector<std::vector<std::size_t>> neighbours(files.size());
    for (const auto& [folder, members] : byFolder) {
        for (std::size_t m = 0; m < members.size(); ++m) {
            const std::size_t first = m >= neighbourLimit / 2 ? m - neighbourLimit / 2 : 0;
            const std::size_t last = std::min(first + neighbourLimit + 1, members.size());
            for (std::size_t k = first; k < last && neighbours[members[m]].size() < neighbourLimit; ++k) {
                if (k != m) neighbours[members[m]].push_back(members[k]);
            }
        }
    }
    return neighbours;
}

const Fixture& fixture(int count) {
    static std::map<int, Fixture> fixtures;
    auto found = fixtures.find(count);
    if (found == fixtures.end()) {
        std::mt19937 random(20240315);
        Fixture made;
        std::vector<ProjectWords> words;
        made.projects = makeProjects(random, words);
        made.learning = makeLearning(random, made.projects, words);
        made.files = makeFiles(random, made.projects, words, count);
        made.neighbours = makeNeighbours(made.files);
        found = fixtures.emplace(count, std::move(made)).first;
    }
    return found->second;
}

// Scores the files as the engine does, on the calling thread and the shared pool's idle threads, or,
// for the figure a one-core machine would see, on the calling thread alone.
template <bool OneThread>
void classifyPass(benchmark::State& state) {
    const Fixture& data = fixture(int(state.range(0)));
    std::size_t ready = 0;
    for (auto _ : state) {
        std::vector<Classification> results(data.files.size());
        ClassificationPass pass(data.projects, data.learning, Thresholds{}, now);
        if (OneThread) {
            for (const FileRecord& file : data.files) pass.add(file);
        } else {
            pass.addAll(data.files);
        }
        std::vector<ClassificationPass::Lead> leads(data.files.size());
        const auto score = [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) leads[i] = pass.lead(i, data.neighbours[i], nullptr);
        };
        if (OneThread)
            score(0, data.files.size());
        else
            parallelFor(data.files.size(), score);
        for (std::size_t i = 0; i < data.files.size(); ++i) results[i] = pass.written(i, leads[i]);
        // The results are dropped when the data next changes, which is not part of this pass.
        state.PauseTiming();
        ready = std::size_t(std::count_if(results.begin(), results.end(),
                                          [](const Classification& c) { return c.state == ConfidenceState::ready; }));
        results = {};
        state.ResumeTiming();
    }
    state.counters["ready"] = double(ready);
}
BENCHMARK(classifyPass<false>)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);
BENCHMARK(classifyPass<true>)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

// The least any classification by name does, the floor the pass is measured against in the same run:
// every file's name read into its normalised words, on one thread, keeping none of them.
void readNames(benchmark::State& state) {
    const Fixture& data = fixture(int(state.range(0)));
    Tokens::Normalizer normalizer;
    for (auto _ : state) {
        std::size_t words = 0;
        for (const FileRecord& file : data.files) {
            const QStringView name = file.url.nameView();
            const qsizetype dot = extensionDot(name);
            words += std::size_t(Tokens::split(normalizer(dot < 0 ? name : name.first(dot))).size());
        }
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(readNames)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double small = reporter.milliseconds["classifyPass<false>/10000"];
    const double large = reporter.milliseconds["classifyPass<false>/20000"];
    const double alone = reporter.milliseconds["classifyPass<true>/10000"];
    const double reading = reporter.milliseconds["readNames/10000"];
    if (small <= 0 || large <= 0 || alone <= 0 || reading <= 0) return 1;
    std::printf("classify_10k_ms: %.0f\n", small);
    std::printf("classify_20k_over_10k: %.2f\n", large / small);
    std::printf("classify_10k_one_thread_ms: %.0f\n", alone);
    std::printf("name_reading_10k_ms: %.2f\n", reading);
    std::printf("classify_10k_vs_name_reading: %.1f\nclassify_10k_one_thread_vs_name_reading: %.1f\n", small / reading,
                alone / reading);
    return 0;
}
