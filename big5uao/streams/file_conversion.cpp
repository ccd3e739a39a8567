// UaoFileConversion: converts one file into another by path.
#include <new>

#include "file_conversion_destination.h"
#include "file_conversion_plan.h"
#include "stream_file_io.h"
#include "stream_run.h"
#include "vantoul_streams.h"

namespace vantoul {
namespace {

std::optional<uint64_t> FileSize(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

VantoulConvResult ConvertFile(const wchar_t* sourcePath, const wchar_t* destinationPath,
                              int sourceType, int target) {
    if (!IsConversionTarget(target)) return ConvUnsupported;
    if (sourcePath == nullptr) return ConvFileError;
    FileHandle source(CreateFileW(sourcePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source.IsOpen()) return ConvFileError;
    ReplacementFile destination;
    if (!destination.Open(destinationPath)) return ConvFileError;

    const VantoulBom mark = DetectBOM(source.Get());
    const ConversionPlan plan =
        PlanFileConversion(sourceType, target, mark, FileSize(source.Get()));
    if (plan.result != ConvOk) return plan.result;
    // The destination is a temporary file until the end, so text that cannot
    // fail to decode may stream through in pieces.
    HandleSource input(source.Get());
    HandleSink output(destination.Handle());
    if (!RunPlannedConversion(plan, input, output)) return ConvFailed;
    source.Close();
    return destination.Commit() ? ConvOk : ConvFileError;
}

}  // namespace
}  // namespace vantoul

extern "C" VantoulConvResult UaoFileConversion(const wchar_t* sourcePath,
                                               const wchar_t* destinationPath, int sourceType,
                                               int target) {
    try {
        return vantoul::ConvertFile(sourcePath, destinationPath, sourceType, target);
    } catch (const std::bad_alloc&) {  // the path strings; nothing else throws
        return ConvFailed;
    }
}
