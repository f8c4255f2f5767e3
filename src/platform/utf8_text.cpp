/*
 * Decodes the bytes in one stateless call, so an incomplete last sequence is not held back.
 */
#include "utf8_text.h"

#include <QStringDecoder>

namespace vantrel {

QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

} // namespace vantrel
