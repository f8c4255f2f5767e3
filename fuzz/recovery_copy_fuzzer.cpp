// A recovery copy's file as the next start finds it, whatever a crash or another program left in
// it: reading it must end and stay within memory, and a copy it reads writes back into a file that
// reads as the same copy, so that nothing of the text is lost or changed on the way.
#include "fuzz_support.h"

#include "storage/recovery_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vantrel;
    const std::optional<RecoveryCopy> copy = readRecoveryCopy(fuzz::bytesOf(data, size));
    if (!copy)
        return 0;
    const std::optional<RecoveryCopy> again = readRecoveryCopy(recoveryCopyBytes(*copy));
    fuzz::check(again.has_value(), "a copy read from a file was not read back");
    // A time the file did not hold well stays invalid; every other field must come back as it was.
    fuzz::check(again->box == copy->box && again->path == copy->path && again->project == copy->project &&
                    again->form == copy->form && again->text == copy->text &&
                    again->madeAt.isValid() == copy->madeAt.isValid(),
                "a copy changed on its way through its file");
    return 0;
}
