// The save graph's classes, with the game's names, for the interoperability tests.
using System;
using System.Collections.Generic;

[Serializable] public enum PlayerType { HUMAN = 0, BOT = 1 }
[Serializable] public enum MissionType { SHURIKEN = 0, BOW = 1, SWORD = 2, KUNAI = 3, BLOWGUN = 4, EXPLOSIVE = 5, STEALTH = 6 }
[Serializable] public enum DifficultyMode { APPRENTI = 0, NINJA = 1, ELITE = 2 }

[Serializable]
public class Player
{
    public uint id;
    public int rank;
    public PlayerType type;
    public Dictionary<MissionType, int[]> competition_scores = new Dictionary<MissionType, int[]>();
    public Dictionary<MissionType, bool[]> competition_isplayed = new Dictionary<MissionType, bool[]>();
    public Dictionary<MissionType, bool[]> competition_tutorialView = new Dictionary<MissionType, bool[]>();
    public int numberStartLuckyCard;
    public bool askToUseLuckCard;
    public bool inLastChanceState;
    public bool usedLastChance;
    public bool seeForceMessage;
    public bool seeWeakMessage;
    public List<uint> seeProvocation = new List<uint>();

    public Player(uint id, PlayerType type) { this.id = id; this.type = type; }

    public void AddSeeProvocation(uint rival) { if (!seeProvocation.Contains(rival)) seeProvocation.Add(rival); }
}

public class SaveManager
{
    [Serializable]
    public class SaveData
    {
        public string idUser = "";
        public DateTime lastSaveDate = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
        public GameData gameData = new GameData();

        [Serializable]
        public class GameData
        {
            public SoloData soloData = new SoloData();
            public VersusData versusData = new VersusData();
        }

        [Serializable]
        public class GameInfo
        {
            public Dictionary<PlayerType, Dictionary<uint, Player>> players = NewRoster();
            public DifficultyMode difficultyMode = DifficultyMode.APPRENTI;

            public static Dictionary<PlayerType, Dictionary<uint, Player>> NewRoster()
            {
                var map = new Dictionary<PlayerType, Dictionary<uint, Player>>();
                map.Add(PlayerType.HUMAN, new Dictionary<uint, Player>());
                map.Add(PlayerType.BOT, new Dictionary<uint, Player>());
                return map;
            }
        }

        [Serializable] public class SoloData : GameInfo { }
        [Serializable] public class VersusData : GameInfo { }
    }
}
