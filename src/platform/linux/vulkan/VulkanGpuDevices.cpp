/*
 * Lists the GPUs through the Vulkan loader, which is opened at run time so that the program needs
 * no link to it. list() opens the library, looks up the entry points, creates a bare instance,
 * reads each device's properties, then destroys the instance before the library closes. A missing
 * library or a failed instance gives an empty list, not an error.
 */
#include "platform/linux/vulkan/VulkanGpuDevices.h"

#include "platform/Environment.h"

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace talqo {
namespace {

// unique_ptr calls this for non-null handles only, so a failed dlopen() never leads to dlclose().
struct LibraryClose {
    void operator()(void* handle) const { dlclose(handle); }
};

GpuKind kindOf(VkPhysicalDeviceType type)
{
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
        return GpuKind::Discrete;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
        return GpuKind::Integrated;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
        return GpuKind::Virtual;
    case VK_PHYSICAL_DEVICE_TYPE_CPU:
        return GpuKind::Software;
    default:
        return GpuKind::Other;
    }
}

// Uses Vulkan's own packing, with the minor number from bit 12 and the major from bit 22: 4202499
// is 4194304 + 8192 + 3 and gives "1.2.3".
std::string versionText(std::uint32_t version)
{
    return std::to_string(VK_API_VERSION_MAJOR(version)) + "." + std::to_string(VK_API_VERSION_MINOR(version)) + "."
        + std::to_string(VK_API_VERSION_PATCH(version));
}

// Whether the kernel drives a GPU here: a DRM render node.
bool hasRenderNode()
{
    // With an error code, opening a missing /dev/dri does not throw: the iterator is at its end
    // and the answer is false. A name like renderD128 counts, card0 does not.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    }
    return false;
}

} // namespace

std::vector<GpuDevice> VulkanGpuDevices::list() const
{
    // Without a render node only software renderers could answer, and they
    // are never used; asking would load every installed driver (and LLVM)
    // into the process for good. A run that names its drivers is asked.
    if (!hasRenderNode() && Environment::value("VK_ICD_FILENAMES").empty()
        && Environment::value("VK_DRIVER_FILES").empty())
        return {};
    // The handle must outlive the instance and every function pointer looked up below; it closes
    // the library on each return path.
    const std::unique_ptr<void, LibraryClose> loader(dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL));
    if (!loader)
        return {};
    const auto getProc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(loader.get(), "vkGetInstanceProcAddr"));
    if (!getProc)
        return {};
    // Creating an instance is looked up with a null instance, as none exists yet; the functions
    // further down need the real one.
    const auto createInstance = reinterpret_cast<PFN_vkCreateInstance>(getProc(nullptr, "vkCreateInstance"));
    if (!createInstance)
        return {};

    VkApplicationInfo app {};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "talqo";
    // vkGetPhysicalDeviceProperties2 is core since 1.1 and the driver properties since 1.2, so no
    // instance extension has to be enabled for them.
    app.apiVersion = VK_API_VERSION_1_2;
    VkInstanceCreateInfo info {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    VkInstance instance = VK_NULL_HANDLE;
    if (createInstance(&info, nullptr, &instance) != VK_SUCCESS)
        return {};

    const auto destroyInstance = reinterpret_cast<PFN_vkDestroyInstance>(getProc(instance, "vkDestroyInstance"));
    const auto enumerate
        = reinterpret_cast<PFN_vkEnumeratePhysicalDevices>(getProc(instance, "vkEnumeratePhysicalDevices"));
    const auto properties
        = reinterpret_cast<PFN_vkGetPhysicalDeviceProperties>(getProc(instance, "vkGetPhysicalDeviceProperties"));
    const auto properties2
        = reinterpret_cast<PFN_vkGetPhysicalDeviceProperties2>(getProc(instance, "vkGetPhysicalDeviceProperties2"));
    std::vector<GpuDevice> devices;
    std::uint32_t count = 0;
    // The first call passes no array and only learns the count.
    if (destroyInstance && enumerate && properties && enumerate(instance, &count, nullptr) == VK_SUCCESS) {
        std::vector<VkPhysicalDevice> handles(count);
        // Errors are negative and VK_INCOMPLETE is positive, so a list cut short by a device that
        // appeared between the calls is still used. count now holds the number written: with 3
        // expected and 2 written, the resize drops the unfilled handle.
        if (enumerate(instance, &count, handles.data()) >= VK_SUCCESS) {
            handles.resize(count);
            for (VkPhysicalDevice handle : handles) {
                VkPhysicalDeviceProperties basic {};
                properties(handle, &basic);
                GpuDevice device { basic.deviceName, kindOf(basic.deviceType), "" };
                // A device older than 1.2 skips this and is described by its driverVersion
                // instead.
                if (properties2 && basic.apiVersion >= VK_API_VERSION_1_2) {
                    VkPhysicalDeviceDriverProperties driver {};
                    driver.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES;
                    VkPhysicalDeviceProperties2 full {};
                    full.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
                    // Chained through pNext, driver is filled by the same call; both sType values
                    // must be set for that.
                    full.pNext = &driver;
                    properties2(handle, &full);
                    const std::string name = driver.driverName;
                    const std::string version = driver.driverInfo;
                    // The space goes in only between two non-empty parts, so a lone name or
                    // version stands without a stray blank.
                    device.driver = name.empty() || version.empty() ? name + version : name + " " + version;
                }
                // Vendors encode driverVersion their own way; its number still tells versions apart.
                if (device.driver.empty())
                    device.driver = "driver " + versionText(basic.driverVersion);
                devices.push_back(std::move(device));
            }
        }
    }
    // Runs even when the enumeration failed, since the instance exists by then.
    if (destroyInstance)
        destroyInstance(instance, nullptr);
    return devices;
}

} // namespace talqo
