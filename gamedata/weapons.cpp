/*
 * Turns a weapon's 32-bit hash back into the weapon, from a constant table of code names and
 * display names. The table stores no hashes: findWeapon runs gameHash over the code names as it
 * walks the rows, so a new weapon needs one row and nothing else. weaponName narrows that result
 * to the code name, and weapons hands out the same rows for listing. The table lasts as long as
 * the program, so the pointers and views given out stay valid.
 */
#include "gamedata/weapons.h"

#include "common/asciiCase.h"

namespace gamedata
{

namespace
{

// Hand-held first, since those are what a holster suits; then the rest by class.
constexpr Weapon table[] = {
    // pistols
    {"WEAPON_PISTOL", "Pistol"},
    {"WEAPON_PISTOL_MK2", "Pistol Mk II"},
    {"WEAPON_COMBATPISTOL", "Combat Pistol"},
    {"WEAPON_APPISTOL", "AP Pistol"},
    {"WEAPON_PISTOL50", "Pistol .50"},
    {"WEAPON_SNSPISTOL", "SNS Pistol"},
    {"WEAPON_SNSPISTOL_MK2", "SNS Pistol Mk II"},
    {"WEAPON_HEAVYPISTOL", "Heavy Pistol"},
    {"WEAPON_VINTAGEPISTOL", "Vintage Pistol"},
    {"WEAPON_MARKSMANPISTOL", "Marksman Pistol"},
    {"WEAPON_REVOLVER", "Heavy Revolver"},
    {"WEAPON_REVOLVER_MK2", "Heavy Revolver Mk II"},
    {"WEAPON_DOUBLEACTION", "Double-Action Revolver"},
    {"WEAPON_CERAMICPISTOL", "Ceramic Pistol"},
    {"WEAPON_NAVYREVOLVER", "Navy Revolver"},
    {"WEAPON_GADGETPISTOL", "Perico Pistol"},
    {"WEAPON_STUNGUN", "Stun Gun"},
    {"WEAPON_FLAREGUN", "Flare Gun"},
    {"WEAPON_RAYPISTOL", "Up-n-Atomizer"},
    {"WEAPON_PISTOLXM3", "WM 29 Pistol"},
    {"WEAPON_STUNGUN_MP", "Stun Gun"},
    // melee
    {"WEAPON_UNARMED", "Unarmed"},
    {"WEAPON_KNIFE", "Knife"},
    {"WEAPON_NIGHTSTICK", "Nightstick"},
    {"WEAPON_HAMMER", "Hammer"},
    {"WEAPON_BAT", "Baseball Bat"},
    {"WEAPON_GOLFCLUB", "Golf Club"},
    {"WEAPON_CROWBAR", "Crowbar"},
    {"WEAPON_BOTTLE", "Bottle"},
    {"WEAPON_DAGGER", "Antique Cavalry Dagger"},
    {"WEAPON_HATCHET", "Hatchet"},
    {"WEAPON_KNUCKLE", "Knuckle Duster"},
    {"WEAPON_MACHETE", "Machete"},
    {"WEAPON_FLASHLIGHT", "Flashlight"},
    {"WEAPON_SWITCHBLADE", "Switchblade"},
    {"WEAPON_POOLCUE", "Pool Cue"},
    {"WEAPON_WRENCH", "Pipe Wrench"},
    {"WEAPON_BATTLEAXE", "Battle Axe"},
    {"WEAPON_STONE_HATCHET", "Stone Hatchet"},
    {"WEAPON_CANDYCANE", "Candy Cane"},
    {"WEAPON_STUNROD", "The Shocker"},
    // sub-machine guns
    {"WEAPON_MICROSMG", "Micro SMG"},
    {"WEAPON_SMG", "SMG"},
    {"WEAPON_SMG_MK2", "SMG Mk II"},
    {"WEAPON_ASSAULTSMG", "Assault SMG"},
    {"WEAPON_COMBATPDW", "Combat PDW"},
    {"WEAPON_MACHINEPISTOL", "Machine Pistol"},
    {"WEAPON_MINISMG", "Mini SMG"},
    {"WEAPON_RAYCARBINE", "Unholy Hellbringer"},
    {"WEAPON_TECPISTOL", "Tactical SMG"},
    // shotguns
    {"WEAPON_PUMPSHOTGUN", "Pump Shotgun"},
    {"WEAPON_PUMPSHOTGUN_MK2", "Pump Shotgun Mk II"},
    {"WEAPON_SAWNOFFSHOTGUN", "Sawed-Off Shotgun"},
    {"WEAPON_ASSAULTSHOTGUN", "Assault Shotgun"},
    {"WEAPON_BULLPUPSHOTGUN", "Bullpup Shotgun"},
    {"WEAPON_MUSKET", "Musket"},
    {"WEAPON_HEAVYSHOTGUN", "Heavy Shotgun"},
    {"WEAPON_DBSHOTGUN", "Double Barrel Shotgun"},
    {"WEAPON_AUTOSHOTGUN", "Sweeper Shotgun"},
    {"WEAPON_COMBATSHOTGUN", "Combat Shotgun"},
    // rifles
    {"WEAPON_ASSAULTRIFLE", "Assault Rifle"},
    {"WEAPON_ASSAULTRIFLE_MK2", "Assault Rifle Mk II"},
    {"WEAPON_CARBINERIFLE", "Carbine Rifle"},
    {"WEAPON_CARBINERIFLE_MK2", "Carbine Rifle Mk II"},
    {"WEAPON_ADVANCEDRIFLE", "Advanced Rifle"},
    {"WEAPON_SPECIALCARBINE", "Special Carbine"},
    {"WEAPON_SPECIALCARBINE_MK2", "Special Carbine Mk II"},
    {"WEAPON_BULLPUPRIFLE", "Bullpup Rifle"},
    {"WEAPON_BULLPUPRIFLE_MK2", "Bullpup Rifle Mk II"},
    {"WEAPON_COMPACTRIFLE", "Compact Rifle"},
    {"WEAPON_MILITARYRIFLE", "Military Rifle"},
    {"WEAPON_BATTLERIFLE", "Battle Rifle"},
    {"WEAPON_HEAVYRIFLE", "Heavy Rifle"},
    {"WEAPON_STRICKLER", "El Strickler"},
    {"WEAPON_TACTICALRIFLE", "Service Carbine"},
    // machine guns
    {"WEAPON_MG", "MG"},
    {"WEAPON_COMBATMG", "Combat MG"},
    {"WEAPON_COMBATMG_MK2", "Combat MG Mk II"},
    {"WEAPON_GUSENBERG", "Gusenberg Sweeper"},
    // sniper rifles
    {"WEAPON_SNIPERRIFLE", "Sniper Rifle"},
    {"WEAPON_HEAVYSNIPER", "Heavy Sniper"},
    {"WEAPON_HEAVYSNIPER_MK2", "Heavy Sniper Mk II"},
    {"WEAPON_MARKSMANRIFLE", "Marksman Rifle"},
    {"WEAPON_MARKSMANRIFLE_MK2", "Marksman Rifle Mk II"},
    {"WEAPON_PRECISIONRIFLE", "Precision Rifle"},
    // heavy weapons
    {"WEAPON_RPG", "RPG"},
    {"WEAPON_GRENADELAUNCHER", "Grenade Launcher"},
    {"WEAPON_GRENADELAUNCHER_SMOKE", "Tear Gas Launcher"},
    {"WEAPON_MINIGUN", "Minigun"},
    {"WEAPON_FIREWORK", "Firework Launcher"},
    {"WEAPON_RAILGUN", "Railgun"},
    {"WEAPON_HOMINGLAUNCHER", "Homing Launcher"},
    {"WEAPON_COMPACTLAUNCHER", "Compact Grenade Launcher"},
    {"WEAPON_RAYMINIGUN", "Widowmaker"},
    {"WEAPON_EMPLAUNCHER", "Compact EMP Launcher"},
    {"WEAPON_RAILGUNXM3", "Railgun"},
    {"WEAPON_SNOWLAUNCHER", "Snowball Launcher"},
    // thrown
    {"WEAPON_GRENADE", "Grenade"},
    {"WEAPON_BZGAS", "BZ Gas"},
    {"WEAPON_MOLOTOV", "Molotov"},
    {"WEAPON_STICKYBOMB", "Sticky Bomb"},
    {"WEAPON_PROXMINE", "Proximity Mine"},
    {"WEAPON_SNOWBALL", "Snowball"},
    {"WEAPON_PIPEBOMB", "Pipe Bomb"},
    {"WEAPON_BALL", "Ball"},
    {"WEAPON_SMOKEGRENADE", "Tear Gas"},
    {"WEAPON_FLARE", "Flare"},
    {"WEAPON_ACIDPACKAGE", "Acid Package"},
    {"WEAPON_NEWSPAPER", "Newspaper"},
    // other
    {"WEAPON_PETROLCAN", "Jerry Can"},
    {"WEAPON_FIREEXTINGUISHER", "Fire Extinguisher"},
    {"WEAPON_HAZARDCAN", "Hazardous Jerry Can"},
    {"GADGET_PARACHUTE", "Parachute"},
    {"WEAPON_DIGISCANNER", "Digital Scanner"},
    {"GADGET_NIGHTVISION", "Nightvision Goggles"},
    {"WEAPON_METALDETECTOR", "Metal Detector"},
    {"WEAPON_FERTILIZERCAN", "Fertilizer Can"},
    {"WEAPON_HACKINGDEVICE", "Hacking Device"},
};

} // namespace

// Letter case does not change the result, and an empty name gives 0. Worked for "a" (or "A"), the
// value after the loop is 0x18270 and the returned hash is 0xCA2E9442.
std::uint32_t gameHash(std::string_view name)
{
    // Must be unsigned and exactly 32 bits wide: the sums and left shifts below rely on dropping
    // whatever passes bit 31, and the right shifts on bringing in zeros.
    std::uint32_t hash = 0;
    for (char c : name)
    {
        // Plain char may be signed, and a byte above 0x7F would then be added as a negative
        // number: 0xE9 as 0xFFFFFFE9 instead of 233.
        hash += static_cast<unsigned char>(common::asciiLower(c));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    // Spreads the last characters over all the bits, once for the whole name. From 0x18270 the
    // three steps give 0xD95F0, 0xD9442 and 0xCA2E9442.
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

std::span<const Weapon> weapons()
{
    // The span takes its length from the array, so an added row is included with no count to
    // update.
    return table;
}

// Hashes one name after another until one matches, so a miss costs a hash of the whole table, and
// gives null. 0x1B06D571 stops at the first row, WEAPON_PISTOL. Display names could not serve as
// the key, since two rows show "Railgun" and two show "Stun Gun".
const Weapon* findWeapon(std::uint32_t hash)
{
    for (const Weapon& weapon : table)
    {
        if (gameHash(weapon.name) == hash)
        {
            return &weapon;
        }
    }
    return nullptr;
}

// Gives the code name, such as WEAPON_PISTOL, not the display name; an unknown hash gives an empty
// optional rather than an empty name.
std::optional<std::string_view> weaponName(std::uint32_t hash)
{
    const Weapon* weapon = findWeapon(hash);
    // The name is wrapped in std::optional by hand because the two branches need a common type,
    // which a bare string_view and nullopt do not have.
    return weapon ? std::optional(weapon->name) : std::nullopt;
}

} // namespace gamedata
