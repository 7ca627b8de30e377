// libFuzzer harness: every input goes through the BMP and the JPEG decoder
// and through both header readers. A PictureLoadError is the expected answer
// to bad bytes; anything else (a crash, a sanitizer report, another
// exception, a time-out) is a finding.
#include <QBuffer>
#include <QtGlobal>

#include <cstdint>
#include <sstream>
#include <string_view>

#include "platform/BmpDecoder.h"
#include "platform/JpegDecoder.h"
#include "platform/PictureLoader.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

template <typename Action>
void ExpectingLoadErrors(Action action) {
    try {
        action();
    } catch (const lmv::PictureLoadError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);
    // Small enough that an input declaring a big picture cannot slow the run.
    lmv::SetPicturePixelLimit(1u << 22);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lmv::Bitmap32 picture;
    ExpectingLoadErrors([&] { lmv::DecodePicture(bytes, lmv::PictureFormat::Bmp, picture); });
    ExpectingLoadErrors([&] { lmv::DecodePicture(bytes, lmv::PictureFormat::Jpeg, picture); });
    ExpectingLoadErrors([&] {
        QByteArray array = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        QBuffer buffer(&array);
        buffer.open(QIODevice::ReadOnly);
        lmv::detail::ReadBmpSize(buffer);
    });
    ExpectingLoadErrors([&] {
        std::istringstream in{std::string(bytes)};
        lmv::detail::ReadJpegSize(in);
    });
    return 0;
}
