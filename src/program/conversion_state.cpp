/*
 * Defines the one state object conversions share, its optional files initially absent.
 */
#include "program/conversion_state.h"

namespace chapmark {

ConversionState conversionState;

}  // namespace chapmark
