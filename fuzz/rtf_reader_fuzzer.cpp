// The RTF reader on any text: it must end, stay within memory and never give more text than it
// was given (every control word or symbol stands for at most as many characters as it takes).
#include "fuzz_support.h"

#include "storage/rtf_reader.h"
#include "storage/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vantrel;
    const QString text = decodeText(fuzz::bytesOf(data, size));
    // Read whether or not it starts like RTF, so that the fuzzer need not find the header first.
    const QString plain = rtfToPlainText(text);
    fuzz::check(plain.size() <= text.size(), "the RTF reader gave more text than it read");
    return 0;
}
