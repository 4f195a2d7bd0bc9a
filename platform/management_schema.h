// The management classes the scan reads and every property of theirs that a source
// delivers, each written once with the kind of value it travels as. The inventory reads
// through these declarations, the Linux readers build their records from them and the
// listing tool walks them, so a name can only be misspelt in one place and a property can
// only be delivered as the kind the inventory expects: the typed property is checked by
// the compiler on both sides.
#ifndef ORX_PLATFORM_MANAGEMENT_SCHEMA_H
#define ORX_PLATFORM_MANAGEMENT_SCHEMA_H

#include <array>
#include <string_view>

namespace orx::schema {

// How a property travels (see ManagementValue): CIM uint16 and uint32 as a 32-bit
// integer, uint64 as decimal text, dates as text.
enum class ValueKind { kText, kUInt16, kUInt32, kUInt64, kBool };

// The kind is a template argument, so properties of different kinds are different types and a
// function taking a TextProperty rejects a UInt32Property at compile time. The object itself
// carries only the name.
template <ValueKind Kind>
struct Property {
  // Lets generic code read the kind from the property's type without having to deduce the template
  // argument.
  static constexpr ValueKind kKind = Kind;
  std::u16string_view name;
};

using TextProperty = Property<ValueKind::kText>;
using UInt16Property = Property<ValueKind::kUInt16>;
using UInt32Property = Property<ValueKind::kUInt32>;
using UInt64Property = Property<ValueKind::kUInt64>;
using BoolProperty = Property<ValueKind::kBool>;

// A property without its type, for walking a class's properties in order.
struct PropertyEntry {
  // A view, not a copy: the entries here point at string literals, which live as long as the
  // program. An entry built from a temporary string would dangle.
  std::u16string_view name;
  // The kind as a run-time value, so that properties of different types can sit in one array and a
  // walker can switch on it.
  ValueKind kind;
};

// Deduces the kind from the argument, so a table entry cannot disagree with the declaration it
// comes from: Entry(OperatingSystem::kOSType) yields the name u"OSType" with ValueKind::kUInt16.
template <ValueKind Kind>
constexpr PropertyEntry Entry(Property<Kind> property) {
  return PropertyEntry{property.name, Kind};
}

// The doubled backslash is C++ escaping; the text holds a single one. Comparing views is
// case-sensitive, so pass this constant instead of retyping the name in another case.
inline constexpr std::u16string_view kCimv2Namespace = u"root\\cimv2";
inline constexpr std::u16string_view kVolumeEncryptionNamespace =
    u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption";

// The pattern that the class descriptions below follow: only static members, with the namespace,
// the class name, one typed constant per property and the kProperties table. EntryOf relies on the
// names kNamespace, kClass and kProperties, so a new class must use the same ones.
struct OperatingSystem {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_OperatingSystem";
  static constexpr TextProperty kCaption{u"Caption"};
  static constexpr TextProperty kCSDVersion{u"CSDVersion"};
  static constexpr TextProperty kBuildNumber{u"BuildNumber"};
  static constexpr TextProperty kVersion{u"Version"};
  static constexpr TextProperty kSerialNumber{u"SerialNumber"};
  // Text, although kOSLanguage is a number: WMI gives the locale as hexadecimal digits, so US
  // English is "0409" here and 1033 (0x0409) there.
  static constexpr TextProperty kLocale{u"Locale"};
  static constexpr TextProperty kOSArchitecture{u"OSArchitecture"};
  static constexpr UInt32Property kOSLanguage{u"OSLanguage"};
  static constexpr TextProperty kBootDevice{u"BootDevice"};
  static constexpr TextProperty kSystemDevice{u"SystemDevice"};
  static constexpr TextProperty kSystemDirectory{u"SystemDirectory"};
  static constexpr TextProperty kSystemDrive{u"SystemDrive"};
  static constexpr BoolProperty kPAEEnabled{u"PAEEnabled"};
  // A 16-bit property still arrives as the std::int32_t alternative of ManagementValue; the kind
  // records the declared width, not a separate variant type.
  static constexpr UInt16Property kOSType{u"OSType"};
  // The array's length is deduced from the list, 14 here. It must follow the constants, because an
  // in-class initializer sees only members declared before it. A property declared above but left
  // out of the list still compiles, yet code that walks the table never meets it.
  static constexpr std::array kProperties{
      Entry(kCaption),      Entry(kCSDVersion),   Entry(kBuildNumber),     Entry(kVersion),
      Entry(kSerialNumber), Entry(kLocale),       Entry(kOSArchitecture),  Entry(kOSLanguage),
      Entry(kBootDevice),   Entry(kSystemDevice), Entry(kSystemDirectory), Entry(kSystemDrive),
      Entry(kPAEEnabled),   Entry(kOSType)};
};

// Several classes reuse a property name such as u"Version" or u"SerialNumber". The constants are
// scoped by their struct, but the property type does not record the class, so the compiler does
// not notice a Bios constant used on an instance of another class.
struct Bios {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_BIOS";
  static constexpr TextProperty kManufacturer{u"Manufacturer"};
  static constexpr TextProperty kVersion{u"Version"};
  static constexpr TextProperty kSMBIOSBIOSVersion{u"SMBIOSBIOSVersion"};
  static constexpr TextProperty kSerialNumber{u"SerialNumber"};
  // A management date, yyyymmddHHMMSS.mmmmmmsUUU.
  static constexpr TextProperty kReleaseDate{u"ReleaseDate"};
  static constexpr std::array kProperties{Entry(kManufacturer), Entry(kVersion),
                                          Entry(kSMBIOSBIOSVersion), Entry(kSerialNumber),
                                          Entry(kReleaseDate)};
};

struct ComputerSystem {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_ComputerSystem";
  static constexpr TextProperty kSystemType{u"SystemType"};
  static constexpr TextProperty kManufacturer{u"Manufacturer"};
  static constexpr TextProperty kModel{u"Model"};
  static constexpr TextProperty kName{u"Name"};
  static constexpr TextProperty kDomain{u"Domain"};
  // A byte count that outgrows 32 bits: 16 GiB is 17179869184, which therefore travels as the text
  // "17179869184" and must be parsed before any arithmetic.
  static constexpr UInt64Property kTotalPhysicalMemory{u"TotalPhysicalMemory"};
  static constexpr std::array kProperties{Entry(kSystemType), Entry(kManufacturer),
                                          Entry(kModel),      Entry(kName),
                                          Entry(kDomain),     Entry(kTotalPhysicalMemory)};
};

struct Processor {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_Processor";
  static constexpr TextProperty kDeviceID{u"DeviceID"};
  static constexpr TextProperty kName{u"Name"};
  static constexpr TextProperty kManufacturer{u"Manufacturer"};
  // In MHz on WMI, so a 3.6 GHz processor reads 3600.
  static constexpr UInt32Property kMaxClockSpeed{u"MaxClockSpeed"};
  static constexpr UInt32Property kL2CacheSize{u"L2CacheSize"};
  // Counts hardware threads, whereas kNumberOfCores counts cores: eight cores with two threads
  // each give 16 here and 8 there. Both describe one processor instance, so a machine with several
  // sockets needs the sum over its instances.
  static constexpr UInt32Property kNumberOfLogicalProcessors{u"NumberOfLogicalProcessors"};
  static constexpr UInt16Property kArchitecture{u"Architecture"};
  static constexpr UInt16Property kFamily{u"Family"};
  static constexpr UInt32Property kNumberOfCores{u"NumberOfCores"};
  static constexpr UInt32Property kNumberOfEnabledCore{u"NumberOfEnabledCore"};
  static constexpr std::array kProperties{Entry(kDeviceID),      Entry(kName),
                                          Entry(kManufacturer),  Entry(kMaxClockSpeed),
                                          Entry(kL2CacheSize),   Entry(kNumberOfLogicalProcessors),
                                          Entry(kArchitecture),  Entry(kFamily),
                                          Entry(kNumberOfCores), Entry(kNumberOfEnabledCore)};
};

// One instance stands for a whole physical drive; volumes with drive letters are described by
// LogicalDisk. The two structs share names such as u"Size" and u"DeviceID" that mean different
// things in each.
struct DiskDrive {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_DiskDrive";
  static constexpr TextProperty kModel{u"Model"};
  static constexpr TextProperty kCaption{u"Caption"};
  static constexpr TextProperty kDeviceID{u"DeviceID"};
  static constexpr UInt32Property kIndex{u"Index"};
  static constexpr TextProperty kMediaType{u"MediaType"};
  static constexpr TextProperty kInterfaceType{u"InterfaceType"};
  static constexpr TextProperty kFirmwareRevision{u"FirmwareRevision"};
  static constexpr TextProperty kSerialNumber{u"SerialNumber"};
  static constexpr TextProperty kPNPDeviceID{u"PNPDeviceID"};
  static constexpr TextProperty kStatus{u"Status"};
  static constexpr UInt16Property kAvailability{u"Availability"};
  static constexpr TextProperty kCompressionMethod{u"CompressionMethod"};
  static constexpr UInt32Property kPartitions{u"Partitions"};
  static constexpr UInt32Property kBytesPerSector{u"BytesPerSector"};
  // An unsigned 32-bit value held in a signed integer: a signature of 0x90000000 appears as
  // -1879048192. Convert to std::uint32_t before printing or comparing it.
  static constexpr UInt32Property kSignature{u"Signature"};
  static constexpr UInt64Property kSize{u"Size"};
  // Needs 64 bits like kSize: with 512-byte sectors, a drive of 2 TiB already has 4294967296
  // sectors, one more than 32 bits can hold.
  static constexpr UInt64Property kTotalSectors{u"TotalSectors"};
  static constexpr std::array kProperties{Entry(kModel),
                                          Entry(kCaption),
                                          Entry(kDeviceID),
                                          Entry(kIndex),
                                          Entry(kMediaType),
                                          Entry(kInterfaceType),
                                          Entry(kFirmwareRevision),
                                          Entry(kSerialNumber),
                                          Entry(kPNPDeviceID),
                                          Entry(kStatus),
                                          Entry(kAvailability),
                                          Entry(kCompressionMethod),
                                          Entry(kPartitions),
                                          Entry(kBytesPerSector),
                                          Entry(kSignature),
                                          Entry(kSize),
                                          Entry(kTotalSectors)};
};

// Describes a volume as the system presents it, with sizes in bytes sent as decimal text. To work
// out the used space, parse both kSize and kFreeSpace first, and allow for either being absent.
struct LogicalDisk {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_LogicalDisk";
  static constexpr TextProperty kCaption{u"Caption"};
  static constexpr TextProperty kDeviceID{u"DeviceID"};
  static constexpr TextProperty kName{u"Name"};
  static constexpr UInt32Property kDriveType{u"DriveType"};
  static constexpr TextProperty kFileSystem{u"FileSystem"};
  static constexpr TextProperty kStatus{u"Status"};
  // Hexadecimal digits kept as text, so leading zeros survive: "0A1B2C3D" would lose its first
  // digit as a number.
  static constexpr TextProperty kVolumeSerialNumber{u"VolumeSerialNumber"};
  static constexpr TextProperty kVolumeName{u"VolumeName"};
  static constexpr UInt64Property kSize{u"Size"};
  static constexpr UInt64Property kFreeSpace{u"FreeSpace"};
  static constexpr BoolProperty kVolumeDirty{u"VolumeDirty"};
  static constexpr std::array kProperties{Entry(kCaption),
                                          Entry(kDeviceID),
                                          Entry(kName),
                                          Entry(kDriveType),
                                          Entry(kFileSystem),
                                          Entry(kStatus),
                                          Entry(kVolumeSerialNumber),
                                          Entry(kVolumeName),
                                          Entry(kSize),
                                          Entry(kFreeSpace),
                                          Entry(kVolumeDirty)};
};

// One instance per memory module, so installed memory is the sum of the parsed kCapacity values.
// Two modules of 8589934592 bytes make 17179869184, which calls for a 64-bit total.
struct PhysicalMemory {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_PhysicalMemory";
  static constexpr UInt64Property kCapacity{u"Capacity"};
  static constexpr TextProperty kDeviceLocator{u"DeviceLocator"};
  static constexpr TextProperty kBankLabel{u"BankLabel"};
  static constexpr TextProperty kManufacturer{u"Manufacturer"};
  static constexpr TextProperty kSerialNumber{u"SerialNumber"};
  static constexpr TextProperty kPartNumber{u"PartNumber"};
  static constexpr UInt32Property kSpeed{u"Speed"};
  static constexpr std::array kProperties{
      Entry(kCapacity),     Entry(kDeviceLocator), Entry(kBankLabel), Entry(kManufacturer),
      Entry(kSerialNumber), Entry(kPartNumber),    Entry(kSpeed)};
};

struct QuickFixEngineering {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_QuickFixEngineering";
  static constexpr TextProperty kHotFixID{u"HotFixID"};
  static constexpr TextProperty kDescription{u"Description"};
  // Plain text without a promised layout; do not parse it as the fixed-width management date that
  // Bios::kReleaseDate carries.
  static constexpr TextProperty kInstalledOn{u"InstalledOn"};
  static constexpr std::array kProperties{Entry(kHotFixID), Entry(kDescription),
                                          Entry(kInstalledOn)};
};

struct Keyboard {
  static constexpr std::u16string_view kNamespace = kCimv2Namespace;
  static constexpr std::u16string_view kClass = u"Win32_Keyboard";
  static constexpr TextProperty kCaption{u"Caption"};
  static constexpr TextProperty kDescription{u"Description"};
  // Text rather than a number because WMI gives the layout as a padded identifier such as
  // "00000409", whose leading zeros belong to it.
  static constexpr TextProperty kLayout{u"Layout"};
  static constexpr std::array kProperties{Entry(kCaption), Entry(kDescription), Entry(kLayout)};
};

// The one class here outside kCimv2Namespace. Reading it takes a session of its own, and
// connecting to that namespace can fail while the other classes remain readable.
struct EncryptableVolume {
  static constexpr std::u16string_view kNamespace = kVolumeEncryptionNamespace;
  static constexpr std::u16string_view kClass = u"Win32_EncryptableVolume";
  static constexpr TextProperty kDriveLetter{u"DriveLetter"};
  static constexpr TextProperty kDeviceID{u"DeviceID"};
  static constexpr UInt32Property kProtectionStatus{u"ProtectionStatus"};
  // A true boolean property, delivered as the bool alternative of ManagementValue, unlike
  // kProtectionStatus, which is a number and has to be compared with a value.
  static constexpr BoolProperty kIsVolumeInitializedForProtection{
      u"IsVolumeInitializedForProtection"};
  static constexpr std::array kProperties{Entry(kDriveLetter), Entry(kDeviceID),
                                          Entry(kProtectionStatus),
                                          Entry(kIsVolumeInitializedForProtection)};
};

// Every class, for tools that walk them all.
struct ClassEntry {
  std::u16string_view name_space;
  std::u16string_view name;
  // Points at the class's static kProperties array and owns nothing. A pointer with a count is
  // used because the arrays differ in length and so in type: 14 entries for OperatingSystem, 5 for
  // Bios.
  const PropertyEntry* properties;
  std::size_t property_count;
};

// Erases the class's type so that unlike classes fit in one array. Taking data() in a constant
// expression works because kProperties has static storage. EntryOf<Keyboard>() gives
// u"Win32_Keyboard" with a count of 3.
template <typename Class>
constexpr ClassEntry EntryOf() {
  return ClassEntry{Class::kNamespace, Class::kClass, Class::kProperties.data(),
                    Class::kProperties.size()};
}

// A new class struct has to be added here by hand, or tools that walk this list will miss it
// without a compile error. The element type and the length, now ten, are deduced, and being inline
// the array is a single object shared by the sources that include it.
inline constexpr std::array kClasses{EntryOf<OperatingSystem>(), EntryOf<Bios>(),
                                     EntryOf<ComputerSystem>(),  EntryOf<Processor>(),
                                     EntryOf<DiskDrive>(),       EntryOf<LogicalDisk>(),
                                     EntryOf<PhysicalMemory>(),  EntryOf<QuickFixEngineering>(),
                                     EntryOf<Keyboard>(),        EntryOf<EncryptableVolume>()};

}  // namespace orx::schema

#endif  // ORX_PLATFORM_MANAGEMENT_SCHEMA_H
