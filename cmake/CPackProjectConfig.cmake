# Read by cpack when it packages: the dependency list leaves out the Vulkan
# loader that only the optional Vulkan module links.
set(SHLIBDEPS_EXECUTABLE "${CMAKE_CURRENT_LIST_DIR}/ShlibdepsOptionalVulkan.sh")
