// The x86-64 vector forms of the row kernels: SSE2 (always there on x86-64) and AVX2
// (compiled per function, used only where the processor reports it).
#pragma once

#include "lark/graphics/PixelKernels.h"

namespace Lark::PixelKernels::X86 {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
constexpr bool kBuilt = true;
bool HasAvx2();
const Kernels& Sse2Kernels();
const Kernels& Avx2Kernels();
#else
constexpr bool kBuilt = false;
inline bool HasAvx2() { return false; }
// Never called: For() asks Available() first.
const Kernels& Sse2Kernels();
const Kernels& Avx2Kernels();
#endif

} // namespace Lark::PixelKernels::X86
