#include "filetranscribe/ProgressThrottle.h"

namespace talqo {

bool ProgressThrottle::admit(double fraction)
{
    if (!(fraction - m_last > 0.05))
        return false;
    m_last = fraction;
    return true;
}

} // namespace talqo
