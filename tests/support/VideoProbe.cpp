/*
 * Runs the ffprobe and ffmpeg programs and turns what they print into facts or raw pixels. Both
 * public functions go through RunTool, which waits for the program to end and hands back its two
 * output streams with a verdict. Text on standard error counts as failure, and a caller then
 * returns default facts or an empty vector along with that text.
 */
#include "VideoProbe.h"

#include <QProcess>
#include <QStringList>

namespace lmv::test {
namespace {

struct Run {
    QByteArray out, err;
    bool ok = false;
};

Run RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted(10000)) {
        run.err = "cannot start " + program.toUtf8();
        return run;
    }
    // With its input closed the program reads end of file at once instead of waiting for input
    // that does not come.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A zero exit code is not enough: both callers pass "-v error", so damage met while decoding
    // may show up as text alone.
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && run.err.trimmed().isEmpty();
    return run;
}

}  // namespace

VideoFacts ProbeVideo(const std::filesystem::path& file) {
    const Run run = RunTool(QStringLiteral("ffprobe"),
                            {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                             "stream=width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0",
                             QString::fromStdString(file.string())});
    VideoFacts facts;
    facts.errors = run.err.toStdString();
    // A good answer is one line such as "640,480,25/1,50", split into width, height, rate and
    // frame count. A field count other than four leaves read false.
    const QList<QByteArray> fields = run.out.trimmed().split(',');
    if (!run.ok || fields.size() != 4) return facts;
    facts.read = true;
    facts.width = fields[0].toInt();
    facts.height = fields[1].toInt();
    facts.frameRate = fields[2].toStdString();
    facts.frames = fields[3].toInt();
    return facts;
}

std::vector<std::uint8_t> DecodeBgrFrames(const std::filesystem::path& file, std::string* errors) {
    const Run run = RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", QString::fromStdString(file.string()), "-f",
                                                       "rawvideo", "-pix_fmt", "bgr24", "-"});
    if (errors) *errors = run.err.toStdString();
    if (!run.ok) return {};
    return {run.out.begin(), run.out.end()};
}

}  // namespace lmv::test
