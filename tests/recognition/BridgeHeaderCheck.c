/* Compiled as C: the bridge header is plain C and its functions link by
 * their unmangled names. */
#include "recognition/TovraBridge.h"

#include <stddef.h>

int bridgeRefusesNullPathFromC(void)
{
    const struct tovra_transcribe_params params = tovra_transcribe_default_params();
    return tovra_load(NULL) == 1 && tovra_transcribe(NULL, 0, 0) == NULL
        && tovra_transcribe_with(NULL, 0, params) == NULL;
}
