// stb's implementations for the browser build, where Debian's libstb cannot be linked: the font's
// baking and packing, and the PNG writer of screenshots.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
