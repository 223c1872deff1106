/* Compiled as C: the bridge header is plain C and its functions link by
 * their unmangled names. */
#include "recognition/TovraBridge.h"

#include <stddef.h>

int bridgeRefusesNullPathFromC(void)
{
    return tovra_load(NULL) == 1 && tovra_transcribe(NULL, 0, 0) == NULL;
}
